/*
 * Builds the search's lookup tables one at a time by name. Move tables come from turning real
 * CubieCube objects and reading the coordinate back; pruning tables come from a breadth-first walk
 * that steps through those finished move tables. A pruning table therefore needs its move tables
 * filled in the same CoordCubeTables beforehand.
 */
#include "engines/classic/table_builder.h"

#include <stdexcept>
#include <string>

#include "engines/classic/coord_cube.h"
#include "engines/classic/cubie_cube.h"

namespace Classic::CoordCubeBuildTables {
namespace {

enum class Pieces { Corners, Edges };

// Row i starts from a cube that set gives coordinate i; column 3 * axis + power holds the
// coordinate after that face turn. Only the piece kind the coordinate depends on is multiplied.
template <class Set, class Get>
Table16 buildMoveTable(int rows, Pieces pieces, Set set, Get get) {
    Table16 table(rows, N_MOVE);
    const auto& moveCube = CubieCube::moveCube();
    for (int i = 0; i < rows; ++i) {
        CubieCube a;
        set(a, i);
        for (int axis = 0; axis < 6; ++axis) {
            // The turns accumulate on a, so powers 0, 1, 2 are one, two and three quarter turns.
            // The fourth is not stored, but it brings a back to state i for the next axis.
            for (int power = 0; power < 4; ++power) {
                if (pieces == Pieces::Corners)
                    a.cornerMultiply(moveCube[axis]);
                else
                    a.edgeMultiply(moveCube[axis]);
                // Values past 16 bits (URtoDF off the phase-2 moves) are cut; nobody reads them.
                if (power < 3) table.at(i, 3 * axis + power) = static_cast<int16_t>(get(a));
            }
        }
    }
    return table;
}

// A pair whose edges collide is stored as -1, which Search::totalDepth takes as no entry into
// phase 2.
Table16 buildMerge() {
    Table16 table(N_MERGE, N_MERGE);
    for (int i = 0; i < N_MERGE; ++i)
        for (int j = 0; j < N_MERGE; ++j)
            table.at(i, j) = static_cast<int16_t>(
                CubieCube::getURtoDF(static_cast<int16_t>(i), static_cast<int16_t>(j)));
    return table;
}

// Breadth-first, one depth layer per pass over the whole table. `next(index, m)` is the index
// after move m. Stops early if a pass reaches nothing new.
template <class Next>
PruneTable buildPruning(int32_t entries, bool phase2MovesOnly, Next next) {
    // Two entries share a byte, so 5 entries take 3 bytes. Filling with -1 sets every bit, which
    // makes each entry read 0x0F, the mark for not reached.
    PruneTable table((std::size_t(entries) + 1) / 2, static_cast<int8_t>(-1));
    // The walk starts at the goal, index 0. Each allowed move has an allowed inverse, so the
    // distance from the goal is also the distance back to it.
    CoordCube::setPruning(table, 0, 0);
    int32_t done = 1;
    // The limit keeps the largest stored depth at 14, clear of the 0x0F mark.
    for (int8_t depth = 0; done < entries && depth < 14; ++depth) {
        const int32_t before = done;
        for (int32_t i = 0; i < entries; ++i) {
            // Entries written during this pass hold depth + 1 and wait for the next one.
            if (CoordCube::getPruning(table, i) != depth) continue;
            for (int m = 0; m < N_MOVE; ++m) {
                if (phase2MovesOnly && !isPhase2Move(m)) continue;
                const int32_t ni = next(i, m);
                // The first visit is the shortest, so a reached entry is never overwritten.
                if (CoordCube::getPruning(table, ni) == 0x0F) {
                    CoordCube::setPruning(table, ni, static_cast<int8_t>(depth + 1));
                    ++done;
                }
            }
        }
        if (done == before) break;
    }
    return table;
}

// Index layout is (N_SLICE2 * perm + slice) * 2 + parity, which Search must use as well when
// reading. Perm 2, slice 3, parity 1 sits at (2 * N_SLICE2 + 3) * 2 + 1.
PruneTable buildPhase2Pruning(const CoordCubeTables& t, const Table16& permMove) {
    const int32_t entries = N_SLICE2 * permMove.rows * N_PARITY;
    return buildPruning(entries, true, [&](int32_t i, int m) {
        const int parity = i % 2;
        const int perm = (i / 2) / N_SLICE2;
        const int slice = (i / 2) % N_SLICE2;
        // Phase-2 moves keep the middle edges in their layer, so the result stays below N_SLICE2.
        const int newSlice = t.FRtoBR.at(slice, m);
        const int newPerm = permMove.at(perm, m);
        const int newParity = parityMove[parity][m];
        return (N_SLICE2 * newPerm + newSlice) * 2 + newParity;
    });
}

PruneTable buildPhase1Pruning(const CoordCubeTables& t, const Table16& orientMove) {
    const int32_t entries = N_SLICE1 * orientMove.rows;
    return buildPruning(entries, false, [&](int32_t i, int m) {
        const int orient = i / N_SLICE1;
        const int slice = i % N_SLICE1;
        // Here slice is only the set of places the four middle edges occupy. Multiplying picks the
        // FRtoBR value with order 0 inside that set, and dividing drops the order again; the order
        // has no effect on which places a move leads to.
        const int newSlice = t.FRtoBR.at(N_SLICE2 * slice, m) / N_SLICE2;
        const int newOrient = orientMove.at(orient, m);
        return N_SLICE1 * newOrient + newSlice;
    });
}

}  // namespace

void buildTable(CoordCubeTables& t, std::string_view name) {
    using C = CubieCube;
    const auto corners = Pieces::Corners;
    const auto edges = Pieces::Edges;
    if (name == "twist") {
        t.twist = buildMoveTable(
            N_TWIST, corners, [](C& c, int i) { c.setTwist(int16_t(i)); },
            [](const C& c) { return c.getTwist(); });
    } else if (name == "flip") {
        t.flip = buildMoveTable(
            N_FLIP, edges, [](C& c, int i) { c.setFlip(int16_t(i)); },
            [](const C& c) { return c.getFlip(); });
    } else if (name == "FRtoBR") {
        t.FRtoBR = buildMoveTable(
            N_FRtoBR, edges, [](C& c, int i) { c.setFRtoBR(int16_t(i)); },
            [](const C& c) { return c.getFRtoBR(); });
    } else if (name == "URFtoDLF") {
        t.URFtoDLF = buildMoveTable(
            N_URFtoDLF, corners, [](C& c, int i) { c.setURFtoDLF(int16_t(i)); },
            [](const C& c) { return c.getURFtoDLF(); });
    } else if (name == "URtoDF") {
        t.URtoDF = buildMoveTable(
            N_URtoDF, edges, [](C& c, int i) { c.setURtoDF(i); },
            [](const C& c) { return c.getURtoDF(); });
    } else if (name == "URtoUL") {
        t.URtoUL = buildMoveTable(
            N_URtoUL, edges, [](C& c, int i) { c.setURtoUL(int16_t(i)); },
            [](const C& c) { return c.getURtoUL(); });
    } else if (name == "UBtoDF") {
        t.UBtoDF = buildMoveTable(
            N_UBtoDF, edges, [](C& c, int i) { c.setUBtoDF(int16_t(i)); },
            [](const C& c) { return c.getUBtoDF(); });
    } else if (name == "MergeURtoULandUBtoDF") {
        t.MergeURtoULandUBtoDF = buildMerge();
    } else if (name == "Slice_URFtoDLF_Parity_Prun") {
        t.Slice_URFtoDLF_Parity_Prun = buildPhase2Pruning(t, t.URFtoDLF);
    } else if (name == "Slice_URtoDF_Parity_Prun") {
        t.Slice_URtoDF_Parity_Prun = buildPhase2Pruning(t, t.URtoDF);
    } else if (name == "Slice_Twist_Prun") {
        t.Slice_Twist_Prun = buildPhase1Pruning(t, t.twist);
    } else if (name == "Slice_Flip_Prun") {
        t.Slice_Flip_Prun = buildPhase1Pruning(t, t.flip);
    } else if (name == "Twist_Flip_Prun") {
        // This index has no slice part: N_FLIP + 5 means twist 1, flip 5. It needs both the twist
        // and the flip move table.
        t.Twist_Flip_Prun = buildPruning(int32_t{N_TWIST} * N_FLIP, false, [&](int32_t i, int m) {
            return N_FLIP * t.twist.at(i / N_FLIP, m) + t.flip.at(i % N_FLIP, m);
        });
    } else {
        throw std::invalid_argument("no Classic table named " + std::string(name));
    }
}

// Works in catalogue order, so the catalogue has to list move tables ahead of the pruning tables
// that read them.
CoordCubeTables buildAll() {
    CoordCubeTables t;
    for (const TableInfo& info : tableCatalog()) buildTable(t, info.name);
    return t;
}

}  // namespace Classic::CoordCubeBuildTables
