#pragma once
// Coordinates of the cube and how the face turns change them: corner orientation (twist),
// edge orientation (flip), the places of the four U-D slice edges (slice), the corner
// permutation, the slice edges' places and order (slice sorted); built in well under a second.
#include <array>
#include <cstdint>
#include <vector>

#include "engines/optimal/cubie.h"

namespace Optimal {

class MoveTables {
  public:
    // The tables of this process, built on first use (thread-safe).
    static const MoveTables& get();

    std::vector<std::array<uint16_t, kMoves>> twist_move, flip_move, slice_move, slice_sorted_move,
        corner_move;
    // The twist of the cube conjugated by rotation s.
    std::vector<std::array<uint16_t, kSyms>> twist_conj;

    // The move of the cube seen along axis k (0 U-D, 1 R-L, 2 F-B) that move m is.
    std::array<std::array<uint8_t, kMoves>, 3> axis_move{};

    // The cube seen along axis k: conjugated by the axis rotation k times.
    static Cubie along_axis(const Cubie& c, int k);

  private:
    MoveTables();
};

// The cube conjugated by rotation s (index into sym_cubes()).
Cubie conjugate(const Cubie& c, int s);

}  // namespace Optimal
