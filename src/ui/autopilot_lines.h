#pragma once
// The summary the autopilot road ends with, as `cubewise app --autopilot` prints it and the
// browser build writes it into its page.
#include <string>

#include "ui/autopilot.h"

namespace ui {

// "size: N", "solution: MOVES", "moves: COUNT" and "view solved: yes|no", each line ended by
// a newline. Meant for a road that finished (result.done() with no failure).
std::string AutopilotLines(const AutopilotResult& result);

}  // namespace ui
