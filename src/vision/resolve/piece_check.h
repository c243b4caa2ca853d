#pragma once
// The cube model's piece rules as the resolver asks them: whether a reading is a real cube,
// and the stickers of pieces no real cube has (or has twice).
#include <string>
#include <vector>

namespace vision::resolve {

struct PieceReport {
    bool valid = false;
    std::string reason;             // the first fault's kind name, empty when valid
    std::vector<int> bad_stickers;  // stickers of pieces that no real piece matches
};

// Checks a solve input (faces U, R, F, D, L, B; letters URFDLB) of order `size`. The cube may
// be held in any orientation. Never throws.
PieceReport check_pieces(const std::string& solve_input, int size);

}  // namespace vision::resolve
