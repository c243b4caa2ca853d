#include <gtest/gtest.h>

#include <string>

#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"

namespace {

using namespace ThreePhase;

TEST(ThreePhaseMoves, SuccessionRulesFollowGroupsAndAxes) {
    using namespace Moves;
    struct Case {
        int prev, next;
        bool forbidden;
    };
    const Case cases[] = {
        {Ux1, Ux2, true},   // same group
        {Ux1, Dx1, false},  // same axis, increasing
        {Dx1, Ux1, true},   // same axis, decreasing
        {Dx1, ux1, false},  // wide after its axis
        {ux1, Ux1, true},  {rx2, Lx1, true},
        {Lx1, rx2, false}, {Fx1, Ux1, false},  // other axis in any order
        {eom, Bx3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ckmv[c.prev][c.next], c.forbidden) << c.prev << " -> " << c.next;
}

TEST(ThreePhaseMoves, SkipAxisLandsOnTheLastMoveOfTheGroup) {
    // Phase-2 set: 0..17 outer moves, then Uw2 (18), Rw Rw2 Rw' (19..21), Fw2, Dw2, Lw Lw2 Lw',
    // Bw2.
    EXPECT_EQ(Moves::skipAxis2[0], 2);
    EXPECT_EQ(Moves::skipAxis2[1], 2);
    EXPECT_EQ(Moves::skipAxis2[18], 18);
    EXPECT_EQ(Moves::skipAxis2[19], 21);
    EXPECT_EQ(Moves::skipAxis2[27], 28);  // nothing after the last move
    // Phase-3 set: U U2 U' R2 F F2 F' D D2 D' L2 B B2 B' and six wide half turns.
    EXPECT_EQ(Moves::skipAxis3[0], 2);
    EXPECT_EQ(Moves::skipAxis3[3], 3);
    EXPECT_EQ(Moves::skipAxis3[4], 6);
    EXPECT_EQ(Moves::skipAxis3[19], 20);
    for (int i = 0; i < Moves::N_MOVES2; i++)
        for (int j = 0; j < Moves::N_MOVES2; j++)
            EXPECT_EQ(Moves::ckmv2[i][j], Moves::ckmv[Moves::move2std[i]][Moves::move2std[j]]);
}

TEST(ThreePhaseUtil, ToMoveReadsNames) {
    using Moves::move2str;
    std::string text;
    for (int m : {0, 4, 8, 18, 28}) text += std::string(move2str[m]) + " ";
    EXPECT_EQ(Util::tomove(text), (std::vector<int>{0, 4, 8, 18, 28}));
    EXPECT_TRUE(Util::tomove("").empty());
    EXPECT_EQ(Util::tomove("U  R2 "), (std::vector<int>{0, 4}));
    EXPECT_EQ(Util::tomove("B'"), (std::vector<int>{17}));  // no trailing blank
    for (int m = 0; m < Moves::N_MOVES; m++)
        EXPECT_EQ(Util::tomove(move2str[m]), std::vector<int>{m}) << move2str[m];
}

TEST(ThreePhaseUtil, CyclesPermutationsAndBinomials) {
    int a[4] = {0, 1, 2, 3};
    Util::swap(a, 0, 1, 2, 3, 0);
    EXPECT_EQ((std::vector<int>(a, a + 4)), (std::vector<int>{3, 0, 1, 2}));
    Util::swap(a, 0, 1, 2, 3, 2);
    Util::swap(a, 0, 1, 2, 3, 1);
    EXPECT_EQ((std::vector<int>(a, a + 4)), (std::vector<int>{2, 3, 0, 1}));
    Util::swap(a, 0, 1, 2, 3, 7);
    EXPECT_EQ(a[0], 2);

    int p[8];
    Util::set8Perm(p, 0);
    EXPECT_EQ((std::vector<int>(p, p + 8)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    Util::set8Perm(p, 40319);
    EXPECT_EQ((std::vector<int>(p, p + 8)), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Util::parity(p, 8), 0);  // 28 inversions
    Util::set8Perm(p, 1);
    EXPECT_EQ(Util::parity(p, 8), 1);

    EXPECT_EQ(Util::Cnk[24][8], 735471);
    EXPECT_EQ(Util::Cnk[8][4], 70);
    EXPECT_EQ(Util::Cnk[3][4], 0);
}

}  // namespace
