#pragma once
// The checks a cube reading can pass without a solver: colour counts, centres, and every
// corner and edge a piece the cube has, each once, with the twists, flips and parities a real
// cube allows.
#include <string>
#include <vector>

namespace vision::resolve {

struct PieceReport {
    bool valid = false;
    std::string reason;             // why not, empty when valid
    std::vector<int> bad_stickers;  // stickers of pieces that no real piece matches
};

// Checks a solve input (faces U, R, F, D, L, B; letters URFDLB) of order `size`. The cube may
// be held in any orientation. Never throws.
PieceReport check_pieces(const std::string& solve_input, int size);

}  // namespace vision::resolve
