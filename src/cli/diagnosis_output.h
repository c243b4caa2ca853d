#pragma once
// What `cubewise solve` says about a cube it could not solve: the solver's message and the
// diagnosis, one English line per fault naming its stickers, the fix last.
#include <ostream>
#include <string>

namespace cli {

// Writes the message and the diagnosis of `state` (order `size`) to `human`; with `json`,
// also one JSON object to `structured`: size, message, valid, faults (case, text, stickers as
// 0-based input indices, colours, counts, missing piece) and the fix.
void print_diagnosis(std::ostream& human, std::ostream& structured, bool json,
                     const std::string& state, int size, const std::string& message);

}  // namespace cli
