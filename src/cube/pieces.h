#pragma once
// Which stickers of the solve input (faces U, R, F, D, L, B, each row by row) belong to one
// piece, derived from the cube model's own moves.
#include <array>
#include <cstddef>
#include <vector>

namespace cube {

struct StickerGroups {
    int size = 0;  // the cube order N
    // Corner stickers: the sticker on face U or D first, then clockwise seen from outside.
    std::vector<std::array<int, 3>> corners;
    // Edge stickers. Order 3: the sticker on U or D first, else the one on F or B.
    // Order 4 (wings): an order every move keeps, since no move turns a wing over in place.
    std::vector<std::array<int, 2>> edges;
    bool edges_keep_order = false;  // true for wings
    std::vector<int> centres;       // one-sticker pieces; on odd cubes the face centres
};

// The groups of an order 2, 3 or 4 cube, derived once and kept. Throws std::invalid_argument
// for any other order.
const StickerGroups& sticker_groups(int size);

// The face letter (U, R, F, D, L or B) of a solve input index.
char face_of(int index, int size);

// Whether one sequence is a rotation of another: the same cyclic order read from another start.
template <class T, std::size_t K>
bool same_rotation(const std::array<T, K>& a, const std::array<T, K>& b) {
    for (std::size_t shift = 0; shift < K; ++shift) {
        bool equal = true;
        for (std::size_t i = 0; i < K; ++i) equal = equal && a[i] == b[(i + shift) % K];
        if (equal) return true;
    }
    return false;
}

}  // namespace cube
