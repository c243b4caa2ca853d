#pragma once
// The screen as an accessibility tree: the buttons, switches and texts of the active canvases
// in reading order (top to bottom, then left to right), each with its role, its name (the
// text it shows) and its place on the screen. The browser mirrors this in the page so a
// screen reader and the keyboard reach what the canvas draws.
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/node.h"

namespace platform::web {

struct AccessibleItem {
    enum class Role { Button, Switch, Text };
    Role role = Role::Text;
    std::string name;
    bool checked = false;  // a switch that is on
    bool enabled = true;
    bool live = false;         // announced when its text changes
    glm::vec2 min{0}, max{0};  // screen pixels, origin bottom left
    NodeRef node;
};

// The items under `root` for a screen of this size. Texts whose node (or its parent) is named
// in `live_names` are live.
std::vector<AccessibleItem> accessible_items(Node& root, glm::ivec2 screen,
                                             const std::set<std::string>& live_names);

// One line per item for the page: role, checked, enabled, live, x, y, width, height (screen
// pixels from the top left), name; tab-separated, the name without tabs or line breaks.
std::string accessible_lines(const std::vector<AccessibleItem>& items, glm::ivec2 screen);

// A name for a control that shows no text, from its node name ("Button_Help" -> "Help",
// "Button_SpeedUp" -> "Speed up").
std::string name_from_node(const std::string& node_name);

}  // namespace platform::web
