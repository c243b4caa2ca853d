#pragma once
// The 3x3x3 as pieces: corner and edge permutation and orientation, the 18 face turns, the
// rotations that keep the U-D axis, the rotation that cycles the three axes, and the reading
// of a 54-letter facelet string.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Optimal {

// Corners URF UFL ULB UBR DFR DLF DBL DRB, edges UR UF UL UB DR DF DL DB FR FL BL BR.
struct Cubie {
    std::array<int8_t, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<int8_t, 8> co{};
    std::array<int8_t, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<int8_t, 12> eo{};

    bool operator==(const Cubie&) const = default;

    // This cube followed by b (b's positions read through this one).
    Cubie operator*(const Cubie& b) const;
    Cubie inverse() const;

    // Orientation of the corners 0 .. 2186, of the edges 0 .. 2047.
    int twist() const;
    int flip() const;
    // The four places holding the edges FR FL BL BR, 0 .. 494 (494 when solved).
    int slice() const;
    // The slice edges' places and their order there, 0 .. 11879: slice() * 24 + the order
    // (11856 when solved).
    int slice_sorted() const;
    // Permutation of the corners 0 .. 40319.
    int corner_perm() const;

    void set_twist(int value);
    void set_flip(int value);
    // Puts the slice edges in these places and the other edges in the rest, in order.
    void set_slice(int value);
    // Puts FR FL BL BR in these places in this order, the other edges in the rest in order.
    void set_slice_sorted(int value);
    void set_corner_perm(int value);
};

inline constexpr int kMoves = 18;  // 3 * face + (quarter turns - 1), faces U R F D L B
inline constexpr int kTwists = 2187, kFlips = 2048, kSlices = 495, kCornerPerms = 40320;
inline constexpr int kSolvedSlice = 494;
inline constexpr int kSlicesSorted = kSlices * 24, kSolvedSliceSorted = kSolvedSlice * 24;

// The face turns, by move number.
const std::array<Cubie, kMoves>& move_cubes();
// "U", "U2", "U'", ... by move number.
const char* move_name(int move);

// The 8 rotations that keep the U-D axis (as the cube turned), index 0 the identity.
inline constexpr int kSyms = 8;
const std::array<Cubie, kSyms>& sym_cubes();
const std::array<int, kSyms>& sym_inverse();
// The rotation about the URF-DBL corner axis: conjugating by it puts R-L, then F-B, where U-D
// was.
const Cubie& axis_cube();

// Reads 54 letters (faces U R F D L B, each row by row; each centre names its face). Returns
// 0, or the check that failed: -1 colours, -2 an edge not once, -3 a flipped edge, -4 a corner
// not once, -5 a twisted corner, -6 two pieces exchanged.
int from_facelets(std::string_view facelets, Cubie& out);

}  // namespace Optimal
