#pragma once
// The page's accessible layer: every few frames the screen's accessibility tree
// (accessible_tree.h) goes to the page, which keeps focusable buttons, switches and texts
// over the canvas and a live region for the live texts; a button pressed there (by a screen
// reader, or Tab and Enter) clicks the app's button in the next frame.
#include <set>
#include <string>

namespace platform {
class Runtime;
}

namespace platform::web {

void install_accessible_layer(Runtime& runtime, std::set<std::string> live_names);

}  // namespace platform::web
