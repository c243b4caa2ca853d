#pragma once
// Validation of a solve input string given on the command line or by a script.
#include <optional>
#include <string>

namespace app {

// The cube order for a solve input of 24, 54 or 96 letters, or 0.
int size_for_length(size_t letters);

// Why `state` cannot be a solve input of order `size` (wrong length, a letter outside
// URFDLB), or nullopt when it can.
std::optional<std::string> check_solve_input(const std::string& state, int size);

}  // namespace app
