/*
 * Checks the phase-3 wing pairing state: its ranks, moves and symmetries, and the pruning table
 * over symmetry coordinates. A state can be set from a rank or from an EdgeCube, and get(10) gives
 * the rank by which two states are compared. The moves are checked against turned wing cubes and
 * the shortcut getmvrot against separate move and rotate calls. The pruning table is compared with
 * a search outwards from the paired state that does not use its values.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engines/threephase/edge3.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "table_environment.h"

namespace {

using namespace ThreePhase;

class Edge3Tables : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { threephase_test::ensureTables(); }
};

Edge3 randomState(std::mt19937& rng) {
    Edge3 e;
    // 239500800 is 12!/2, the number of ways to fill ten places from twelve wings, so each rank
    // that get(10) can give may be drawn. The unsigned constant keeps the remainder from being
    // negative.
    e.set(static_cast<int>(rng() % 239500800u));
    return e;
}

TEST_F(Edge3Tables, PairedStateIsTheGoal) {
    Edge3 e;
    e.set(0);
    EXPECT_EQ(e.get(4), 0);
    EXPECT_EQ(e.get(10), 0);
    EXPECT_EQ(e.getsym(), 0);
    // getPruning reads the stored entry, which is the depth modulo 3, while getprun returns the
    // full depth. Both are 0 at the goal.
    EXPECT_EQ(Edge3::getPruning(Edge3::eprun, 0), 0);
    EXPECT_EQ(Edge3::getprun(0), 0);

    Edge3 fromCube;
    EXPECT_EQ(fromCube.set(EdgeCube()), 0);
    EXPECT_EQ(fromCube.get(10), 0);
}

TEST_F(Edge3Tables, OnlyWideHalfTurnsUnpairWings) {
    // Pairs of move number and the rank expected after that move from the paired state. Moves 0 to
    // 13 turn wings in pairs, so their rank stays 0.
    const std::pair<int, int> wide[] = {{14, 8}, {15, 43545600}, {16, 5760},
                                        {17, 8}, {18, 43545600}, {19, 5760}};
    for (int i = 0; i < 14; i++) {
        Edge3 e;
        e.move(i);
        EXPECT_EQ(e.get(10), 0) << i;
    }
    for (auto [i, rank] : wide) {
        Edge3 e;
        e.move(i);
        EXPECT_EQ(e.get(10), rank) << i;
    }
}

TEST_F(Edge3Tables, SlotMovesAgreeWithTurningTheWings) {
    std::mt19937 rng(1);
    for (int trial = 0; trial < 200; trial++) {
        EdgeCube cube;
        // A state reachable in phase 3 keeps one wing of every edge in each set.
        for (int k = 0; k < 12; k++) cube.move(Moves::move3std[rng() % Moves::N_MOVES3]);
        Edge3 e;
        e.set(cube);
        const int i = static_cast<int>(rng() % Moves::N_MOVES3);
        e.move(i);
        cube.move(Moves::move3std[i]);
        Edge3 read;
        read.set(cube);
        EXPECT_EQ(e.get(10), read.get(10)) << "move " << i;
    }
}

TEST_F(Edge3Tables, RanksSymmetriesAndMoveTablesAgree) {
    std::mt19937 rng(2);
    for (int trial = 0; trial < 300; trial++) {
        Edge3 e = randomState(rng);
        const int rank = e.get(10);
        Edge3 again;
        again.set(rank);
        EXPECT_EQ(again.get(10), rank);

        const int s = static_cast<int>(rng() % 8);
        Edge3 r = e;
        r.rotate(s);
        r.rotate(Edge3::syminv[s]);
        EXPECT_EQ(r.get(10), rank) << "symmetry " << s;

        // One number holds a move and a symmetry, as move * 8 + symmetry: 43 is move 5 followed by
        // symmetry 3. The move has to come before the rotation.
        const int mr = static_cast<int>(rng() % Edge3::M1);
        Edge3 moved = e;
        moved.move(mr / 8);
        moved.rotate(mr % 8);
        // Finds the rank without changing e, over all ten places and over the first four alone.
        EXPECT_EQ(Edge3::getmvrot(e.edge, mr, 10), moved.get(10));
        EXPECT_EQ(Edge3::getmvrot(e.edge, mr, 4), moved.get(4));
    }
}

TEST_F(Edge3Tables, PruningTableHoldsTheDistances) {
    // Walk outwards from the paired state over symmetry coordinates, independently of the
    // table, and compare the layer sizes and every entry's depth.
    const int expected[] = {1, 4, 16, 55, 324, 1922, 12275};
    std::set<int> seen = {0};
    std::vector<int> frontier = {0};
    int total = 1;
    for (int depth = 1; depth < 7; depth++) {
        std::vector<int> next;
        for (int x : frontier) {
            for (int i = 0; i < Edge3::N_PRUN_MOVES; i++) {
                Edge3 e;
                // A symmetry coordinate is class * N_RAW plus the remaining rank. sym2raw replaces
                // the class by the raw value of its representative, which gives a rank that set
                // accepts.
                e.set(Edge3::sym2raw[x / Edge3::N_RAW] * Edge3::N_RAW + x % Edge3::N_RAW);
                e.move(i);
                const int y = e.getsym();
                if (seen.insert(y).second) next.push_back(y);
            }
        }
        // Classes with self-symmetries hold several entries for one state.
        const size_t reached = next.size();
        // The loop runs by index up to the old size because push_back may move the vector's
        // storage, and the entries added here need no scan of their own.
        for (size_t n = 0; n < reached; n++) {
            const int y = next[n];
            Edge3 e;
            e.set(Edge3::sym2raw[y / Edge3::N_RAW] * Edge3::N_RAW + y % Edge3::N_RAW);
            const int cls = y / Edge3::N_RAW;
            for (int k = 1; k < 8; k++) {
                // Bit k is set when symmetry k maps the class onto itself. The rotated state then
                // keeps its class and differs only in the remainder, so it is a second entry at
                // the same depth.
                if (!((Edge3::symstate[cls] >> k) & 1)) continue;
                Edge3 r = e;
                r.rotate(k);
                const int z = cls * Edge3::N_RAW + r.get(10) % Edge3::N_RAW;
                if (seen.insert(z).second) next.push_back(z);
            }
        }
        total += static_cast<int>(next.size());
        EXPECT_EQ(total, expected[depth]) << "depth " << depth;
        for (int y : next) {
            // The table keeps depths modulo 3, so depth 4 is stored as 1.
            EXPECT_EQ(Edge3::getPruning(Edge3::eprun, y), depth % 3);
            if (y % 5 == 0) {
                EXPECT_EQ(Edge3::getprun(y), depth);
            }
            // Given the depth of a neighbour, the stored remainder is enough: from 3, a stored 1
            // can only mean 4. Without that hint the call above has to find the depth by itself,
            // which is tried on about a fifth of the entries.
            EXPECT_EQ(Edge3::getprun(y, depth - 1), depth);
        }
        frontier = std::move(next);
    }
    EXPECT_EQ(Edge3::countPrunEntries(), Edge3::prunValues[9]);
}

TEST(Edge3, ReadingAWingCubeWithoutOneWingPerEdgeFails) {
    // One wing's two stickers swapped reads as a wing twice; the exchange sort of the
    // pairing state would never end on it.
    EdgeCube twice;
    // Slot 13 still holds wing 13 too, so wing 12 is gone and 13 is there twice.
    twice.ep[12] = 13;
    Edge3 e;
    EXPECT_THROW(e.set(twice), InvalidCube);
    EdgeCube outOfRange;
    // Past the 24 wings, so the value has to be refused before it is used as an index.
    outOfRange.ep[5] = 40;
    EXPECT_THROW(e.set(outOfRange), InvalidCube);
}

}  // namespace
