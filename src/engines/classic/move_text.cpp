/*
 * Converts move text to indices 3 * axis + power and back, with power 0, 1, 2 for a quarter, half
 * and counterclockwise turn. R' is 3 * 1 + 2 = 5, and moveName(5) splits it again by division and
 * remainder. Empty text gives an empty list.
 */
#include "engines/classic/move_text.h"

namespace Classic {

std::optional<std::vector<int>> parseMoveText(std::string_view text) {
    static constexpr std::string_view faces = "URFDLB";
    std::vector<int> moves;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        // A second "." falls through to the face lookup and fails.
        if (c == '.' && !separatorSeen) {
            separatorSeen = true;
            ++i;
            continue;
        }
        const auto axis = faces.find(c);
        if (axis == std::string_view::npos) return std::nullopt;
        int power = 0;
        ++i;
        if (i < text.size() && text[i] == '2') {
            power = 1;
            ++i;
        } else if (i < text.size() && text[i] == '\'') {
            power = 2;
            ++i;
        }
        // A move must end at a blank or the end of the text, so "UR" and "U." are rejected.
        if (i < text.size() && text[i] != ' ') return std::nullopt;
        moves.push_back(static_cast<int>(3 * axis) + power);
    }
    return moves;
}

std::string moveName(int m) {
    static constexpr const char* powers[] = {"", "2", "'"};
    return std::string(1, "URFDLB"[m / 3]) + powers[m % 3];
}

}  // namespace Classic
