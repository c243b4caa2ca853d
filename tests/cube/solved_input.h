#pragma once
// A solved cube of order n as URFDLB input.
#include <string>

inline std::string solved_input(int n) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<size_t>(n * n), c);
    return s;
}
