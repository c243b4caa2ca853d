#pragma once
// The engine's move text ("R2 U' F "): face letter U R F D L B, then nothing, "2" or "'",
// moves separated by blanks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Classic {

// Move indices 0..17 of a move text; blanks and one "." separator are skipped. nullopt for
// anything else.
std::optional<std::vector<int>> parseMoveText(std::string_view text);

std::string moveName(int m);

}  // namespace Classic
