// Move and pruning tables: agreement with the cubie cube, sym-invariance, breadth-first
// distances, and resumable builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/move_masks.h"
#include "engines/twophase/prun_build.h"
#include "engines/twophase/util.h"
#include "random_cube.h"

using namespace TwoPhase;

namespace {

struct Setup {
    Setup() { CoordCube::init(true); }
};
const Setup setup;

CubieCube times(const CubieCube& a, const CubieCube& b) {
    CubieCube p;
    CubieCube::CornMult(a, b, p);
    CubieCube::EdgeMult(a, b, p);
    return p;
}

CubieCube conjugate(const CubieCube& a, int s) {
    CubieCube b;
    CubieCube::CornConjugate(a, s, b);
    CubieCube::EdgeConjugate(a, s, b);
    return b;
}

// Phase 1: a node moved through the tables describes the same cube as a node set from the
// moved cube, and bounds do not depend on the frame.
TEST(TwoPhaseTables, PhaseOneNodesFollowTheCube) {
    std::mt19937 rng(21);
    for (int k = 0; k < 300; k++) {
        const CubieCube c = twophase_test::random_cube(rng);
        const int m = k % 18, next = (k * 7 + 3) % 18;
        CoordCube a, moved, direct, x, y;
        a.setWithPrun(c, 20);
        moved.doMovePrun(a, m, true);
        moved.doMovePrunConj(a, m);
        direct.setWithPrun(times(c, CubieCube::moveCube[m]), 20);
        ASSERT_EQ(moved.twist, direct.twist);
        ASSERT_EQ(moved.flip, direct.flip);
        ASSERT_EQ(moved.slice, direct.slice);
        ASSERT_EQ(moved.twistc >> 3, direct.twistc >> 3);
        ASSERT_EQ(moved.flipc >> 3, direct.flipc >> 3);
        ASSERT_EQ(x.doMovePrun(moved, next, true), y.doMovePrun(direct, next, true));
        ASSERT_EQ(x.doMovePrunConj(moved, next), y.doMovePrunConj(direct, next));
        // Even symmetries keep the UD axis and the flip classes: the bound stays.
        const int s = 2 * (k % 8);
        CoordCube z;
        z.setWithPrun(conjugate(c, s), 20);
        ASSERT_EQ(x.doMovePrun(a, next, true),
                  y.doMovePrun(z, CubieCube::SymMove[CubieCube::SymMultInv[0][s]][next], true));
    }
}

// The move changes read from a node's four entries agree, move by move, with the bounds of
// the children the tables give, in every frame the node may be seen through.
TEST(TwoPhaseTables, MoveChangesMatchTheChildrensBounds) {
    using MoveMasks::Frame;
    std::mt19937 rng(8);
    for (int k = 0; k < 200; k++) {
        CoordCube node;
        node.setWithPrun(twophase_test::random_cube(rng), 20);
        const int bounds[4] = {node.prunTS, node.prunFS, node.prunTF, node.prunTFC};
        const MoveMasks::Masks masks[4] = {
            MoveMasks::decode(MoveMasks::UDSliceTwist[node.twistSliceIndex()], Frame::Plain,
                              node.tsym),
            MoveMasks::decode(MoveMasks::UDSliceFlip[node.flipSliceIndex()], Frame::Plain,
                              node.fsym),
            MoveMasks::decode(MoveMasks::TwistFlip[node.twistFlipIndex()], Frame::Plain, node.tsym),
            MoveMasks::decode(MoveMasks::TwistFlip[node.conjTwistFlipIndex()], Frame::Conj,
                              node.twistc & 7)};
        for (int m = 0; m < 18; m++) {
            CoordCube kid;
            kid.doMovePrun(node, m, true);
            kid.doMovePrunConj(node, m);
            const int after[4] = {kid.prunTS, kid.prunFS, kid.prunTF, kid.prunTFC};
            for (int t = 0; t < 4; t++) {
                ASSERT_EQ((masks[t].down >> m & 1) != 0, after[t] < bounds[t]) << t << " " << m;
                ASSERT_EQ((masks[t].notUp >> m & 1) != 0, after[t] <= bounds[t]) << t << " " << m;
            }
        }
    }
}

struct Phase2 {
    int corn, csym, edge, esym, mid;
    explicit Phase2(const CubieCube& c) {
        corn = c.getCPermSym();
        csym = corn & 15;
        corn >>= 4;
        edge = c.getEPermSym();
        esym = edge & 15;
        edge >>= 4;
        mid = c.getMPerm();
    }
    int bound() const {
        return std::max(
            CoordCube::getPruning(CoordCube::MCPermPrun, CoordCube::MCPermIndex(corn, csym, mid)),
            CoordCube::getPruning(CoordCube::EPermCCombPPrun,
                                  CoordCube::EPermCCombPIndex(edge, esym, corn, csym)));
    }
};

CubieCube random_phase2_cube(std::mt19937& rng) {
    CubieCube c;
    std::uniform_int_distribution<int> p8(0, 40319), p4(0, 23);
    c.setCPerm(p8(rng));
    c.setEPerm(p8(rng));
    const int mid = p4(rng);
    CubieCube m;
    m.setMPerm(mid);
    for (int i = 8; i < 12; i++) c.ea[i] = m.ea[i];
    const int parity = Util::getNParity(Util::getNPerm(c.ea, 12, true), 12);
    if (parity != Util::getNParity(c.getCPerm(), 8)) std::swap(c.ea[10], c.ea[11]);
    return c;
}

// Phase 2: the table moves agree with cube products, bounds change by at most one per move,
// and any symmetry of the cube gives the same bound.
TEST(TwoPhaseTables, PhaseTwoCoordinatesFollowTheCube) {
    std::mt19937 rng(4);
    EXPECT_EQ(Phase2(CubieCube()).bound(), 0);
    for (int k = 0; k < 300; k++) {
        const CubieCube c = random_phase2_cube(rng);
        ASSERT_EQ(c.verify(), 0);
        const Phase2 p(c);
        for (int m = 0; m < 10; m++) {
            const CubieCube cm = times(c, CubieCube::moveCube[Util::ud2std[m]]);
            const Phase2 q(cm);
            const int x = CoordCube::CPermMove[p.corn][CubieCube::SymMoveUD[p.csym][m]];
            ASSERT_EQ(x >> 4, q.corn);
            const int e = CoordCube::EPermMove[p.edge][CubieCube::SymMoveUD[p.esym][m]];
            ASSERT_EQ(e >> 4, q.edge);
            ASSERT_EQ(CoordCube::MPermMove[p.mid][m], q.mid);
            ASSERT_LE(std::abs(q.bound() - p.bound()), 1);
        }
        for (int s = 0; s < 16; s++) ASSERT_EQ(Phase2(conjugate(c, s)).bound(), p.bound()) << s;
    }
}

// Every entry of every complete table is one more than its nearest neighbour: the tables
// hold exact distances, and a second full build changes nothing.
TEST(TwoPhaseTables, PruningTablesHoldDistances) {
    for (const PrunSpec& prunTable : prunSpecs()) {
        EXPECT_EQ(checkPrunTable(prunTable, 0), "") << prunTable.name;
        std::vector<int32_t> before(prunTable.table, prunTable.table + prunTable.words());
        initRawSymPrun(prunTable, true);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), prunTable.table)) << prunTable.name;
    }
}

TEST(TwoPhaseTables, PartialBuildResumesToTheFullTable) {
    for (const PrunSpec& prunTable : prunSpecs()) {
        std::vector<int32_t> resumed(prunTable.words(), 0);
        PrunSpec copy = prunTable;
        copy.table = resumed.data();
        initRawSymPrun(copy, false);
        EXPECT_EQ(CoordCube::getPruning(copy.table, copy.size()), prunTable.partialDepth() + 1);
        EXPECT_NE(checkPrunTable(copy, 1000), "") << prunTable.name << " is complete too early";
        initRawSymPrun(copy, true);
        EXPECT_TRUE(std::equal(resumed.begin(), resumed.end(), prunTable.table)) << prunTable.name;
    }
}

}  // namespace
