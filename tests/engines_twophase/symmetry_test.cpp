// The 16 symmetries, their tables, the URF rotation and the symmetry classes.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/util.h"
#include "random_cube.h"

using namespace TwoPhase;

namespace {

struct Setup {
    // Only the coordinate tables are set up here, since these tests never run a search.
    Setup() { CoordCube::init(false); }
};
const Setup setup;

// Corners and edges are multiplied by separate calls into a fresh p, so neither operand is
// overwritten and both halves take part when products are compared.
CubieCube product(const CubieCube& a, const CubieCube& b) {
    CubieCube p;
    CubieCube::CornMultFull(a, b, p);
    CubieCube::EdgeMult(a, b, p);
    return p;
}

TEST(TwoPhaseSymmetry, SixteenDistinctSymmetriesFormAGroup) {
    std::set<std::array<int8_t, 8>> corners;
    // Corner arrays alone are enough: if all 16 differ, the symmetries differ.
    for (const CubieCube& s : CubieCube::CubeSym) corners.insert(s.ca);
    EXPECT_EQ(corners.size(), 16u);
    for (int i = 0; i < 16; i++) {
        // Index 0 is the identity, so multiplying by it on the left changes nothing, and row 0 of
        // SymMultInv gives the inverse of each symmetry.
        EXPECT_EQ(CubieCube::SymMult[0][i], i);
        EXPECT_EQ(CubieCube::SymMult[i][CubieCube::SymMultInv[0][i]], 0) << i;
        for (int j = 0; j < 16; j++) {
            // Products close on the whole cube, edges included.
            EXPECT_EQ(product(CubieCube::CubeSym[i], CubieCube::CubeSym[j]),
                      CubieCube::CubeSym[CubieCube::SymMult[i][j]])
                << i << "," << j;
            // SymMultInv[k][j] undoes a multiplication by j on the right: with k = i * j it gives
            // back i.
            EXPECT_EQ(CubieCube::SymMultInv[CubieCube::SymMult[i][j]][j], i);
        }
    }
}

TEST(TwoPhaseSymmetry, ConjugatedMovesAreMoves) {
    for (int s = 0; s < 16; s++) {
        // The conjugation takes the inverse index while SymMove is read with s itself. Using s in
        // both places would compare different moves wherever s is not its own inverse.
        const int inv = CubieCube::SymMultInv[0][s];
        for (int m = 0; m < 18; m++) {
            CubieCube c;
            CubieCube::CornConjugate(CubieCube::moveCube[m], inv, c);
            CubieCube::EdgeConjugate(CubieCube::moveCube[m], inv, c);
            EXPECT_EQ(c, CubieCube::moveCube[CubieCube::SymMove[s][m]]) << s << "," << m;
            // SymMoveUD holds the same mapping in another move numbering, so the move is converted
            // on the way in and the result on the way out.
            EXPECT_EQ(Util::ud2std[CubieCube::SymMoveUD[s][Util::std2ud[m]]],
                      CubieCube::SymMove[s][m]);
        }
    }
}

TEST(TwoPhaseSymmetry, UrfRotationAndMoveRows) {
    // c is multiplied by urf1 twice more below. The third power must be the identity, as for a
    // rotation by a third of a turn.
    CubieCube c = CubieCube::urf1;
    EXPECT_EQ(product(CubieCube::urf1, CubieCube::urf2), CubieCube());
    c = product(c, CubieCube::urf1);
    c = product(c, CubieCube::urf1);
    EXPECT_EQ(c, CubieCube());
    // A solution move m of version 1 is urf1 * m * urf2 on the cube itself.
    for (int m = 0; m < 18; m++) {
        CubieCube x = product(product(CubieCube::urf1, CubieCube::moveCube[m]), CubieCube::urf2);
        EXPECT_EQ(x, CubieCube::moveCube[CubieCube::urfMove[1][m]]) << m;
        // x already holds the move conjugated once, so conjugating it again gives the move for row
        // 2.
        x = product(product(CubieCube::urf1, x), CubieCube::urf2);
        EXPECT_EQ(x, CubieCube::moveCube[CubieCube::urfMove[2][m]]) << m;
        for (int r = 0; r < 3; r++) {
            const int fwd = CubieCube::urfMove[r][m];
            // Rows 3 to 5 hold the inverses of rows 0 to 2. Moves are numbered face * 3 + power,
            // so the formula keeps the face and mirrors the power: 3 becomes 5, 5 becomes 3, and
            // the half turn 4 stays 4.
            EXPECT_EQ(CubieCube::urfMove[r + 3][m], fwd / 3 * 3 + 2 - fwd % 3);
        }
    }
}

TEST(TwoPhaseSymmetry, CornerClassesTakeTheCorrectedSymmetry) {
    for (int s = 0; s < 16; s++) {
        const int changed = CubieCube::ESym2CSym(s) != s;
        // The correction touches the symmetries 4 to 11 and leaves 0 to 3 and 12 to 15 as they
        // are.
        EXPECT_EQ(changed, s >= 4 && s < 12) << s;
    }
}

// Every sym-coordinate names a class representative and the symmetry that maps it back.
TEST(TwoPhaseSymmetry, SymCoordinatesReproduceTheRawValue) {
    std::mt19937 rng(3);
    for (int k = 0; k < 500; k++) {
        const CubieCube c = twophase_test::random_cube(rng);
        CubieCube rep, d;

        // The low three bits choose one of eight symmetries and the rest is the class. Doubling
        // them gives the even index among the 16: t = 43 means class 5 and symmetry 6.
        const int t = c.getTwistSym();
        rep.setTwist(CubieCube::TwistS2R[t >> 3]);
        CubieCube::CornConjugate(rep, (t & 7) << 1, d);
        EXPECT_EQ(d.getTwist(), c.getTwist());

        const int f = c.getFlipSym();
        rep.setFlip(CubieCube::FlipS2R[f >> 3]);
        CubieCube::EdgeConjugate(rep, (f & 7) << 1, d);
        EXPECT_EQ(d.getFlip(), c.getFlip());
        // FlipS2RF is indexed by the whole coordinate, class and symmetry together, so it gives
        // the raw flip without any conjugation.
        EXPECT_EQ(CubieCube::FlipS2RF[f], c.getFlip());

        // Phase-2 permutations: corners and UD edges.
        CubieCube p;
        p.setCPerm(c.getCPerm());
        // k stays below 500, so k * 79 is at most 39421 and each round tests a different edge
        // permutation.
        p.setEPerm(k * 79 % 40320);
        const int cs = p.getCPermSym();
        // Permutations use all 16 symmetries, hence four low bits. The corners share EPermS2R with
        // the edges, so there is no separate table of corner representatives.
        rep.setCPerm(CubieCube::EPermS2R[cs >> 4]);
        CubieCube::CornConjugate(rep, cs & 15, d);
        EXPECT_EQ(d.getCPerm(), p.getCPerm());
        const int es = p.getEPermSym();
        rep.setEPerm(CubieCube::EPermS2R[es >> 4]);
        CubieCube::EdgeConjugate(rep, es & 15, d);
        EXPECT_EQ(d.getEPerm(), p.getEPerm());

        // The inverse through PermInvEdgeSym.
        CubieCube inv = p;
        inv.invCubieCube();
        // The inverse is found from class and symmetry alone and compared with the cube inverted
        // directly. The last argument is false for edges and true for corners.
        const int ei = CubieCube::getPermSymInv(es >> 4, es & 15, false);
        rep.setEPerm(CubieCube::EPermS2R[ei >> 4]);
        CubieCube::EdgeConjugate(rep, ei & 15, d);
        EXPECT_EQ(d.getEPerm(), inv.getEPerm());
        const int ci = CubieCube::getPermSymInv(cs >> 4, cs & 15, true);
        rep.setCPerm(CubieCube::EPermS2R[ci >> 4]);
        CubieCube::CornConjugate(rep, ci & 15, d);
        EXPECT_EQ(d.getCPerm(), inv.getCPerm());
    }
}

TEST(TwoPhaseSymmetry, SelfSymmetries) {
    // Every symmetry fixes the solved cube; R2 equals its own inverse.
    EXPECT_EQ(CubieCube().selfSymmetry() & 0xffff, 0xffffu);
    // Shifting binds tighter than &, so this tests bit 48 alone.
    EXPECT_NE(CubieCube::moveCube[4].selfSymmetry() >> 48 & 1, 0u);
    std::mt19937 rng(8);
    // The value 1 means that only the identity fixes the cube and that bit 48 is clear. The fixed
    // seed matters, since a random cube could in principle be symmetric.
    EXPECT_EQ(twophase_test::random_cube(rng).selfSymmetry(), 1u);
}

}  // namespace
