/*
 * Precomputes what each face turn does to the cube's coordinates, so that a search can step by
 * array lookups. One constructor fills all the tables from real Cubie products, and get() keeps
 * that single instance for the life of the process. The coordinate tables come first, then the
 * conjugated twists, then the turns as each axis sees them.
 */
#include "engines/optimal/move_tables.h"

#include <stdexcept>

namespace Optimal {
namespace {

// The move that is this cube, or -1.
int move_of(const Cubie& c) {
    for (int m = 0; m < kMoves; m++)
        if (move_cubes()[m] == c) return m;
    return -1;
}

}  // namespace

Cubie conjugate(const Cubie& c, int s) {
    return sym_cubes()[s] * c * sym_cubes()[sym_inverse()[s]];
}

// Each round conjugates once more by the axis cube, so k = 0 gives c back unchanged and k = 2
// gives ai * (ai * c * a) * a.
Cubie MoveTables::along_axis(const Cubie& c, int k) {
    Cubie r = c;
    const Cubie& a = axis_cube();
    const Cubie ai = a.inverse();
    for (int i = 0; i < k; i++) r = ai * r * a;
    return r;
}

const MoveTables& MoveTables::get() {
    static const MoveTables tables;
    return tables;
}

MoveTables::MoveTables()
    : twist_move(kTwists),
      flip_move(kFlips),
      slice_move(kSlices),
      slice_sorted_move(kSlicesSorted),
      corner_move(kCornerPerms),
      twist_conj(kTwists) {
    const auto& moves = move_cubes();
    // A coordinate's table: each value set on a cube, each turn applied, the value read.
    auto fill = [&](std::vector<std::array<uint16_t, kMoves>>& table, void (Cubie::*set_value)(int),
                    int (Cubie::*value)() const) {
        for (size_t v = 0; v < table.size(); v++) {
            Cubie c;
            (c.*set_value)(static_cast<int>(v));
            for (int m = 0; m < kMoves; m++)
                table[v][m] = static_cast<uint16_t>(((c * moves[m]).*value)());
        }
    };
    fill(twist_move, &Cubie::set_twist, &Cubie::twist);
    fill(flip_move, &Cubie::set_flip, &Cubie::flip);
    fill(slice_move, &Cubie::set_slice, &Cubie::slice);
    fill(slice_sorted_move, &Cubie::set_slice_sorted, &Cubie::slice_sorted);
    fill(corner_move, &Cubie::set_corner_perm, &Cubie::corner_perm);
    // Only the twist is set and the rest stays solved, so the table serves a cube whose conjugated
    // twist depends on its twist and s alone.
    for (int t = 0; t < kTwists; t++) {
        Cubie c;
        c.set_twist(t);
        for (int s = 0; s < kSyms; s++)
            twist_conj[t][s] = static_cast<uint16_t>(conjugate(c, s).twist());
    }
    for (int k = 0; k < 3; k++)
        for (int m = 0; m < kMoves; m++) {
            const int seen = move_of(along_axis(moves[m], k));
            if (seen < 0) throw std::logic_error("the axis rotation does not map turns to turns");
            axis_move[k][m] = static_cast<uint8_t>(seen);
        }
}

}  // namespace Optimal
