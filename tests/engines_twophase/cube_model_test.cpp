// Coordinates, products and the facelet conversion of the cubie cube.
#include <gtest/gtest.h>

#include <random>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/util.h"
#include "random_cube.h"
#include "sticker_sim.h"

using namespace TwoPhase;
using twophase_test::kSolved;

namespace {

struct Setup {
    // The global object below runs this before main, so the preparation is complete before the
    // first test starts.
    Setup() { CubieCube::initSym(); }
};
const Setup setup;

TEST(TwoPhaseUtil, BinomialsAndParity) {
    EXPECT_EQ(Util::Cnk[12][6], 924);
    EXPECT_EQ(Util::Cnk[11][4], 330);
    EXPECT_EQ(Util::Cnk[4][5], 0);
    // Parity from the rank equals the parity of the inversion count.
    std::mt19937 rng(5);
    for (int k = 0; k < 200; k++) {
        std::array<int8_t, 12> arr{};
        // The largest rank is 12! - 1 = 479001599.
        int idx = std::uniform_int_distribution<int>(0, 479001599)(rng);
        Util::setNPerm(arr, idx, 12, true);
        int inversions = 0;
        for (int i = 0; i < 12; i++)
            for (int j = i + 1; j < 12; j++) inversions += (arr[i] >> 1) > (arr[j] >> 1);
        // Each entry holds the edge number above a flip bit, so the count above compares values
        // shifted right by one: entry 11 is edge 5, flipped.
        EXPECT_EQ(Util::getNParity(idx, 12), inversions & 1) << idx;
    }
}

TEST(TwoPhaseUtil, PermutationAndCombinationRanksRoundTrip) {
    std::array<int8_t, 8> c{};
    // The loops cover every rank: 8! = 40320 permutations, then C(12,4) = 495 and C(8,4) = 70 ways
    // to place four pieces.
    for (int i = 0; i < 40320; i++) {
        Util::setNPerm(c, i, 8, false);
        ASSERT_EQ(Util::getNPerm(c, 8, false), i);
    }
    std::array<int8_t, 12> e{};
    for (int i = 0; i < 495; i++) {
        Util::setComb(e, i, 8, true);
        ASSERT_EQ(Util::getComb(e, 8, true), i);
    }
    for (int i = 0; i < 70; i++) {
        Util::setComb(c, i, 0, false);
        ASSERT_EQ(Util::getComb(c, 0, false), i);
    }
    // setNPerm keeps twists and flips.
    c.fill(0x10);
    Util::setNPerm(c, 777, 8, false);
    for (int8_t v : c) EXPECT_EQ(v >> 3, 2);
}

TEST(TwoPhaseCubie, CoordinateSettersInvertGetters) {
    // One cube is reused throughout without a reset, so each setter must also overwrite what the
    // previous round left.
    CubieCube c;
    // Seven free twists give 3^7 = 2187 values; the eighth corner is determined by the rule that
    // the twists add up to a multiple of 3, which the sum below checks.
    for (int i = 0; i < 2187; i++) {
        c.setTwist(i);
        ASSERT_EQ(c.getTwist(), i);
        int sum = 0;
        for (int8_t v : c.ca) sum += v >> 3;
        ASSERT_EQ(sum % 3, 0);
    }
    // In the same way eleven free flips give 2^11 = 2048 values, and the twelfth follows from
    // parity.
    for (int i = 0; i < 2048; i++) {
        c.setFlip(i);
        ASSERT_EQ(c.getFlip(), i);
    }
    for (int i = 0; i < 495; i++) {
        c.setUDSlice(i);
        ASSERT_EQ(c.getUDSlice(), i);
    }
    for (int i = 0; i < 24; i++) {
        c.setMPerm(i);
        ASSERT_EQ(c.getMPerm(), i);
    }
    for (int i = 0; i < 70; i++) {
        c.setCComb(i);
        ASSERT_EQ(c.getCComb(), i);
    }
}

TEST(TwoPhaseCubie, SolvedCube) {
    CubieCube c;
    EXPECT_EQ(c.getTwist(), 0);
    EXPECT_EQ(c.getFlip(), 0);
    EXPECT_EQ(c.getUDSlice(), 0);
    EXPECT_EQ(c.getCPerm(), 0);
    EXPECT_EQ(c.getEPerm(), 0);
    EXPECT_EQ(c.getMPerm(), 0);
    EXPECT_EQ(c.getCComb(), 0);
    EXPECT_EQ(c.verify(), 0);
    EXPECT_EQ(Util::toFaceCube(c), kSolved);
}

// The quarter turns, by (cperm, twist, eperm, flip), and against the sticker model.
TEST(TwoPhaseCubie, BasicMovesMatchTheirCoordinatesAndStickers) {
    // One row per face, in the order used by the move index. Rows 0 and 3 have zero twist and
    // flip, and only rows 2 and 5 change the flip.
    const int coords[6][4] = {{15120, 0, 119750400, 0},    {21021, 1494, 323403417, 0},
                              {8064, 1236, 29441808, 550}, {9, 0, 5880, 0},
                              {1230, 412, 2949660, 0},     {224, 137, 328552, 137}};
    for (int face = 0; face < 6; face++) {
        const auto& m = coords[face];
        EXPECT_EQ(CubieCube::moveCube[3 * face], CubieCube(m[0], m[1], m[2], m[3])) << face;
        for (int q = 1; q <= 3; q++) {
            twophase_test::StickerCube s(kSolved);
            s.apply(face, q);
            // Moves are stored three to a face, so face 1 with q = 2 is entry 3 * 1 + 2 - 1 = 4,
            // the half turn.
            EXPECT_EQ(Util::toFaceCube(CubieCube::moveCube[3 * face + q - 1]), s.facelets())
                << "move " << Util::move2str[3 * face + q - 1];
        }
    }
}

TEST(TwoPhaseCubie, FaceletsRoundTripAndInverse) {
    std::mt19937 rng(11);
    for (int k = 0; k < 200; k++) {
        const CubieCube c = twophase_test::random_cube(rng);
        ASSERT_EQ(c.verify(), 0);
        const std::string f = Util::toFaceCube(c);
        // toCubieCube reads colour numbers rather than letters, so each letter becomes its
        // position in URFDLB, 0 to 5.
        std::array<int8_t, 54> colors{};
        for (int i = 0; i < 54; i++)
            colors[i] = static_cast<int8_t>(std::string("URFDLB").find(f[i]));
        CubieCube back;
        Util::toCubieCube(colors, back);
        EXPECT_EQ(back, c);
        CubieCube inv = c, prod;
        inv.invCubieCube();
        // CornMult fills in the corners of the product and EdgeMult its edges, so both are needed
        // before prod can be compared with the solved cube.
        CubieCube::CornMult(c, inv, prod);
        CubieCube::EdgeMult(c, inv, prod);
        EXPECT_EQ(prod, CubieCube());
    }
}

TEST(TwoPhaseCubie, VerifyCodes) {
    struct Case {
        const char* what;
        void (*damage)(CubieCube&);
        int code;
    };
    // A swap within one kind of piece makes the corner and edge parities disagree, so both swap
    // cases share code -6.
    const Case cases[] = {
        {"duplicate edge", [](CubieCube& c) { c.ea[0] = c.ea[1]; }, -2},
        {"one edge flipped", [](CubieCube& c) { c.ea[3] ^= 1; }, -3},
        {"duplicate corner", [](CubieCube& c) { c.ca[0] = c.ca[1]; }, -4},
        {"one corner twisted", [](CubieCube& c) { c.ca[5] |= 1 << 3; }, -5},
        {"two corners swapped", [](CubieCube& c) { std::swap(c.ca[0], c.ca[1]); }, -6},
        {"two edges swapped", [](CubieCube& c) { std::swap(c.ea[4], c.ea[9]); }, -6},
    };
    for (const Case& k : cases) {
        // Damage starts from a half turn instead of the solved cube. A half turn leaves all twists
        // at 0, so setting bit 3 of corner 5 gives it twist 1 and the sum is no longer a multiple
        // of 3.
        CubieCube c = CubieCube::moveCube[4];
        k.damage(c);
        EXPECT_EQ(c.verify(), k.code) << k.what;
    }
}

}  // namespace
