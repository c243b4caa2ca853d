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
      corner_move(kCornerPerms),
      twist_conj(kTwists),
      flip_slice_class(kFlipSlices, UINT32_MAX) {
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
    fill(corner_move, &Cubie::set_corner_perm, &Cubie::corner_perm);
    for (int t = 0; t < kTwists; t++) {
        Cubie c;
        c.set_twist(t);
        for (int s = 0; s < kSyms; s++)
            twist_conj[t][s] = static_cast<uint16_t>(conjugate(c, s).twist());
    }
    for (int raw = 0; raw < kFlipSlices; raw++) {
        if (flip_slice_class[raw] != UINT32_MAX) continue;
        const uint32_t cls = static_cast<uint32_t>(class_rep.size());
        class_rep.push_back(static_cast<uint32_t>(raw));
        uint8_t stabiliser = 0;
        Cubie c;
        c.set_slice(raw / kFlips);
        c.set_flip(raw % kFlips);
        for (int s = 0; s < kSyms; s++) {
            const Cubie d = conjugate(c, s);
            const int image = d.slice() * kFlips + d.flip();
            if (image == raw) stabiliser |= static_cast<uint8_t>(1 << s);
            if (flip_slice_class[image] == UINT32_MAX)
                flip_slice_class[image] = cls << 3 | static_cast<uint32_t>(sym_inverse()[s]);
        }
        class_stabiliser.push_back(stabiliser);
    }
    for (int k = 0; k < 3; k++)
        for (int m = 0; m < kMoves; m++) {
            const int seen = move_of(along_axis(moves[m], k));
            if (seen < 0) throw std::logic_error("the axis rotation does not map turns to turns");
            axis_move[k][m] = static_cast<uint8_t>(seen);
        }
}

}  // namespace Optimal
