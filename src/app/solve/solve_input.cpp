/*
 * Checks the text of a cube before it is solved. One function turns a letter count into an order,
 * the other holds a text against the length and letters of a given order and returns at the first
 * fault, so a message names one problem only.
 */
#include "app/solve/solve_input.h"

#include <cstdio>

namespace app {

int size_for_length(size_t letters) {
    switch (letters) {
        case 24:
            return 2;
        case 54:
            return 3;
        case 96:
            return 4;
        default:
            return 0;
    }
}

std::optional<std::string> check_solve_input(const std::string& state, int size) {
    if (size < 2 || size > 4) return "the size must be 2, 3 or 4, got " + std::to_string(size);
    // Six faces of size times size letters, so order 3 needs 6 * 3 * 3 = 54.
    const size_t expected = static_cast<size_t>(6 * size * size);
    if (state.size() != expected)
        return "a " + std::to_string(size) + "x" + std::to_string(size) + "x" +
               std::to_string(size) + " needs " + std::to_string(expected) +
               " letters (faces U, R, F, D, L, B), got " + std::to_string(state.size());
    for (size_t i = 0; i < state.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(state[i]);
        if (std::string("URFDLB").find(static_cast<char>(c)) == std::string::npos || c == 0) {
            char shown[16];
            // Bytes that are not visible ASCII, such as a space, are shown in hex so the message
            // stays readable.
            if (c >= 0x21 && c < 0x7f)
                std::snprintf(shown, sizeof shown, "'%c'", c);
            else
                std::snprintf(shown, sizeof shown, "byte 0x%02x", c);
            return "letter " + std::to_string(i + 1) + " is " + shown +
                   "; only U, R, F, D, L and B are colours";
        }
    }
    return std::nullopt;
}

}  // namespace app
