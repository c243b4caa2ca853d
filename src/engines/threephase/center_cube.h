#pragma once
// The 24 centre pieces of a 4x4x4: the colour at each centre position (U 0-3, D 4-7,
// F 8-11, B 12-15, R 16-19, L 20-23; each face top-left, top-right, bottom-right,
// bottom-left).
#include <array>
#include <cstdint>

#include "engines/threephase/util.h"

namespace ThreePhase {

struct CycleSet {
    int count;
    std::array<std::array<int, 4>, 3> cycles;
};

// The centre cycles of each move group U R F D L B Uw Rw Fw Dw Lw Bw.
inline constexpr std::array<CycleSet, 12> centerCycles = {{
    {1, {{{0, 1, 2, 3}}}},
    {1, {{{16, 17, 18, 19}}}},
    {1, {{{8, 9, 10, 11}}}},
    {1, {{{4, 5, 6, 7}}}},
    {1, {{{20, 21, 22, 23}}}},
    {1, {{{12, 13, 14, 15}}}},
    {3, {{{0, 1, 2, 3}, {8, 20, 12, 16}, {9, 21, 13, 17}}}},
    {3, {{{16, 17, 18, 19}, {1, 15, 5, 9}, {2, 12, 6, 10}}}},
    {3, {{{8, 9, 10, 11}, {2, 19, 4, 21}, {3, 16, 5, 22}}}},
    {3, {{{4, 5, 6, 7}, {10, 18, 14, 22}, {11, 19, 15, 23}}}},
    {3, {{{20, 21, 22, 23}, {0, 8, 4, 14}, {3, 11, 7, 13}}}},
    {3, {{{12, 13, 14, 15}, {1, 20, 7, 18}, {0, 23, 6, 17}}}},
}};

// Applies the cycles of move m (0..35) to 24 values laid out like the centre positions;
// any other m does nothing.
template <typename T>
void moveCenters(T* arr, int m) {
    if (m < 0 || m >= 36) return;
    const CycleSet& set = centerCycles[m / 3];
    for (int k = 0; k < set.count; k++) {
        const auto& c = set.cycles[k];
        Util::swap(arr, c[0], c[1], c[2], c[3], m % 3);
    }
}

class CenterCube {
  public:
    std::array<int8_t, 24> ct;

    CenterCube();  // solved
    void copy(const CenterCube& c) { ct = c.ct; }
    void move(int m) { moveCenters(ct.data(), m); }
    // Writes the six centre facelets; throws NotFound("Unsolved Center") unless each face's
    // four centres agree.
    void fill333Facelet(char* facelet) const;
};

}  // namespace ThreePhase
