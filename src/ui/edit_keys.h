#pragma once
// The keys of the colouring screens: Ctrl+Z undoes, Ctrl+Shift+Z (or Ctrl+Y) redoes, 1 to 6
// pick a palette colour, Tab / Shift+Tab and the arrow keys move the focus between the
// stickers of a face, Enter gives the focused sticker the picked colour.
#include <vector>

#include <glm/glm.hpp>

#include <functional>

#include "platform/input_events.h"
#include "platform/node.h"
#include "ui/colour_history.h"

namespace ui {

struct EditKey {
    enum class Kind { None, Undo, Redo, Colour, Move, Confirm };
    Kind kind = Kind::None;
    int colour = -1;     // Colour: the palette position, 0..5
    int step = 0;        // Move by Tab: +1 / -1 in reading order
    int dx = 0, dy = 0;  // Move by an arrow: a column / a row (dy > 0 down)
};

EditKey ReadEditKey(const platform::KeyEvent& key);

// What a colouring screen does for each kind of edit key.
struct EditKeyActions {
    std::function<void()> undo, redo;
    std::function<void(int palettePosition)> colour;
    std::function<void(const EditKey& move)> move;
    std::function<void()> confirm;
};
// Runs the action of `edit`'s kind; false (nothing run) for a key that is no edit key.
bool ApplyEditKey(const EditKey& edit, const EditKeyActions& actions);

// The focused sticker after a move on an n x n face (cells in reading order); -1 (no focus
// yet) moves to the first cell. Tab wraps around the face, arrows stop at its edges.
int MoveFocus(int focus, const EditKey& move, int n);

// The focused sticker after an arrow move among stickers drawn at `positions` (screen
// points, y down): the nearest one in the arrow's direction, off-axis steps counting double;
// the focus stays at an edge. Tab steps through the reading order as MoveFocus does.
int MoveFocusOnScreen(int focus, const EditKey& move, const std::vector<glm::vec2>& positions);

// The middles of laid-out widgets (screen points, y down) for MoveFocusOnScreen; a widget
// not on a canvas stands at its reading-order place on an n-wide grid.
std::vector<glm::vec2> WidgetsOnScreen(const std::vector<const platform::Node*>& widgets, int n,
                                       glm::ivec2 screen);

// The undo and redo buttons usable (white) only while there is something to undo / redo.
void ShowEditButtons(platform::Node& undo, platform::Node& redo, const ColourHistory& history);

}  // namespace ui
