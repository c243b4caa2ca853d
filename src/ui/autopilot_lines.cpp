/*
 * Formats an autopilot result as four lines of text, with moves separated by single spaces and an
 * empty solution counted as 0.
 */
#include "ui/autopilot_lines.h"

namespace ui {

std::string AutopilotLines(const AutopilotResult& result) {
    std::string moves;
    for (const auto& m : result.solution) moves += (moves.empty() ? "" : " ") + m;
    return "size: " + std::to_string(result.size) + "\nsolution: " + moves +
           "\nmoves: " + std::to_string(result.solution.size()) +
           "\nview solved: " + (result.viewSolved ? "yes" : "no") + "\n";
}

}  // namespace ui
