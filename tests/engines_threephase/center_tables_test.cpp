/*
 * Checks the centre coordinates of the three phases and the static tables built over them.
 * Expected values come from turning real centre arrangements, from known ranks of the solved cube,
 * or from properties that distances must have. Center1 works with symmetry classes, where a packed
 * value holds the class times 64 plus a symmetry; Center2 and Center3 index their tables directly
 * by coordinate. All tests need the static tables, so the fixture has them made ready before the
 * first one runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engines/threephase/center1.h"
#include "engines/threephase/center2.h"
#include "engines/threephase/center3.h"
#include "engines/threephase/moves.h"
#include "table_environment.h"

namespace {

using namespace ThreePhase;

class CenterTables : public ::testing::Test {
  protected:
    // Runs once for the suite, not once per test, so the tests share the tables and must leave
    // them unchanged.
    static void SetUpTestSuite() { threephase_test::ensureTables(); }
};

TEST_F(CenterTables, SolvedCentresAreTheGoalOfEveryAxis) {
    const CenterCube solved;
    // Ranks of eight marked places among 24. 0 is the first and 735470 the last of the C(24,8) =
    // 735471 ranks, and 12869 is C(16,8) - 1.
    const int raw[3] = {0, 735470, 12869};
    for (int axis = 0; axis < 3; axis++) {
        Center1 c(solved, axis);
        EXPECT_EQ(c.get(), raw[axis]) << axis;
        // Packed as class * 64 + symmetry, so dividing by 64 leaves the class. All three axes must
        // fall into class 0, the goal.
        const int sym = c.getsym();
        EXPECT_EQ(sym / 64, 0) << axis;
    }
    EXPECT_EQ(Center1::csprun[0], 0);
    EXPECT_EQ(Center1::getSolvedSym(solved), 0);
}

TEST_F(CenterTables, SymmetriesFormAGroup) {
    const int expectedInverse[48] = {0,  1,  6,  3,  4,  5,  2,  7,  8,  9,  14, 11,
                                     12, 13, 10, 15, 32, 37, 18, 22, 33, 36, 19, 23,
                                     45, 40, 31, 27, 44, 41, 30, 26, 16, 20, 35, 34,
                                     21, 17, 38, 39, 25, 29, 42, 43, 28, 24, 47, 46};
    // A symmetry can only carry the solved axis to one of the three axes, so 48 symmetries give
    // just three different ranks.
    std::set<int> finishes;
    for (int s = 0; s < 48; s++) {
        EXPECT_EQ(Center1::syminv[s], expectedInverse[s]);
        EXPECT_EQ(Center1::symmult[s][Center1::syminv[s]], 0);
        EXPECT_EQ(Center1::symmult[0][s], s);
        finishes.insert(Center1::finish[s]);
    }
    EXPECT_EQ(finishes, (std::set<int>{0, 12869, 735470}));
    EXPECT_EQ(Center1::finish[0], 0);

    // Distinct labels instead of marks make any displaced centre visible, even one that trades
    // places with another of its colour.
    std::array<int8_t, 24> labels;
    for (int i = 0; i < 24; i++) labels[i] = static_cast<int8_t>(i);
    Center1 c(labels);
    c.rotate(48);
    EXPECT_EQ(c.ct, labels);
}

TEST_F(CenterTables, MoveTableFollowsTheMovesOfAnyArrangement) {
    // The relation phase 1 relies on: a state of class c seen through symmetry s moves by mv
    // into the class ctsmv[c][symmove[s][mv]].
    std::mt19937 rng(5);
    for (int trial = 0; trial < 200; trial++) {
        Center1 x;
        x.set(static_cast<int>(rng() % Center1::N_RAW));
        const int mv = static_cast<int>(rng() % Center1::N_MOVES1);
        // getsym turns the marks of the object it is called on, so it gets a copy and x stays as
        // drawn for the move below.
        Center1 probe = x;
        const int sym = probe.getsym();
        ASSERT_GE(sym, 0);
        Center1 moved = x;
        moved.move(mv);
        Center1 movedProbe = moved;  // getsym turns the marks
        const int expected = movedProbe.getsym();
        // The move is first translated into the view of the class representative. The entry found
        // is again class * 64 + symmetry, and only the class has to match, since a state with
        // symmetries of its own can be reached through more than one.
        const int viaTable = Center1::ctsmv[sym / 64][Center1::symmove[sym % 64][mv]];
        EXPECT_EQ(viaTable / 64, expected / 64);
        // The combined symmetry leads the moved state to its class representative.
        moved.rotate(Center1::symmult[sym % 64][viaTable % 64]);
        EXPECT_EQ(moved.get(), Center1::sym2raw[viaTable / 64]);
    }
}

TEST_F(CenterTables, PruningTablesAreConsistentDistances) {
    // Every entry differs from its neighbours by at most one, and every non-goal entry has a
    // neighbour one closer.
    for (int c = 0; c < Center1::N_CLASS; c++) {
        const int d = Center1::csprun[c];
        ASSERT_GE(d, 0);
        // A goal needs no closer neighbour. For the others, one neighbour at d - 1 means that a
        // path leads down to 0, while the limit of one per move rules out a value above the true
        // distance.
        bool closer = d == 0;
        for (int m = 0; m < Center1::N_MOVES1; m++) {
            const int n = Center1::csprun[Center1::ctsmv[c][m] / 64];
            EXPECT_LE(std::abs(n - d), 1);
            closer = closer || n == d - 1;
        }
        EXPECT_TRUE(closer) << "class " << c;
    }
    // A step of 7 samples the rows to save time; each sampled row is still checked against all its
    // moves.
    for (int x = 0; x < Center3::N_CT; x += 7) {
        const int d = Center3::prun[x];
        bool closer = d == 0;
        for (int i = 0; i < Center3::N_PRUN_MOVES; i++) {
            const int n = Center3::prun[Center3::ctmove[x][i]];
            EXPECT_LE(std::abs(n - d), 1);
            closer = closer || n == d - 1;
        }
        EXPECT_TRUE(closer) << x;
    }
    for (int x = 0; x < Center2::N_PRUN; x += 101) {
        const int d = Center2::ctprun[x];
        bool closer = d == 0;
        for (int k = 0; k < Center2::N_PRUN_MOVES; k++) {
            // The index joins two coordinates as rl + 70 * ct, so each part moves through its own
            // table. For x = 101 that is rl 31 and ct 1.
            const int y = Center2::rlmv[x % 70][k] + 70 * Center2::ctmv[x / 70][k];
            EXPECT_LE(std::abs(Center2::ctprun[y] - d), 1);
            closer = closer || Center2::ctprun[y] == d - 1;
        }
        EXPECT_TRUE(closer) << x;
    }
}

TEST_F(CenterTables, PhaseCoordinatesOfTheSolvedCube) {
    Center2 c2;
    c2.set(CenterCube(), 0);
    EXPECT_EQ(c2.getct(), 0);
    EXPECT_EQ(c2.getrl(), 0);
    EXPECT_EQ(Center2::ctprun[0], 0);
    Center3 c3;
    c3.set(CenterCube(), 0);
    EXPECT_EQ(c3.getct(), 0);
    EXPECT_EQ(Center3::prun[0], 0);
    // With the same solved centres, a second argument of 1 gives coordinate 1 instead of 0, and
    // that state is not a goal.
    c3.set(CenterCube(), 1);
    EXPECT_EQ(c3.getct(), 1);
    EXPECT_GT(Center3::prun[1], 0);
}

TEST_F(CenterTables, CoordinatesRoundTrip) {
    Center2 c2;
    // The same object is used throughout, so each set call also has to overwrite whatever the
    // previous value left behind.
    for (int i = 0; i < Center2::N_CT; i++) {
        c2.setct(i);
        ASSERT_EQ(c2.getct(), i);
    }
    for (int i = 0; i < Center2::N_RL; i++) {
        c2.setrl(i);
        ASSERT_EQ(c2.getrl(), i);
    }
    Center3 c3;
    for (int i = 0; i < Center3::N_CT; i++) {
        c3.setct(i);
        ASSERT_EQ(c3.getct(), i);
    }
    Center1 c1;
    for (int i = 0; i < Center1::N_RAW; i += 997) {
        c1.set(i);
        ASSERT_EQ(c1.get(), i);
    }
}

TEST_F(CenterTables, Center2MovesMatchTurningTheCentres) {
    // From a cube with one axis on R and L, a phase-2 move on the coordinates equals
    // turning the 24 centres and reading them again.
    std::mt19937 rng(9);
    for (int trial = 0; trial < 100; trial++) {
        CenterCube cube;
        // Only phase-2 moves are used, because they keep the arrangement within the states that
        // Center2 can describe.
        for (int i = 0; i < 20; i++) cube.move(Moves::move2std[rng() % Moves::N_MOVES2]);
        Center2 c;
        c.set(cube, 0);
        const int k = static_cast<int>(rng() % Moves::N_MOVES2);
        cube.move(Moves::move2std[k]);
        Center2 after;
        // The state before was read with 0 as its second argument, so here the move's own pmv
        // entry is passed to carry its change. pmv is indexed by the standard move number, while
        // ctmv and rlmv take the phase-2 number k.
        after.set(cube, Center2::pmv[Moves::move2std[k]]);
        EXPECT_EQ(Center2::ctmv[c.getct()][k], after.getct());
        EXPECT_EQ(Center2::rlmv[c.getrl()][k], after.getrl());
    }
}

}  // namespace
