/*
 * Checks the piece-level cube: its coordinates, the check for impossible cubes, the moves and the
 * random generator. A coordinate packs part of the cube's state into one number, and each setter
 * must be undone by its getter over the range. Random cubes come from fixed seeds, so a failure
 * can be repeated. A default CubieCube is the solved cube, and most tests start from it and
 * damage, set or turn it.
 */
#include "engines/classic/cubie_cube.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>

#include "engines/classic/face_cube.h"
#include "engines/classic/random_cube.h"

namespace Classic {
namespace {

TEST(ClassicCubieCube, SolvedCubeCoordinates) {
    const CubieCube c = FaceCube().toCubieCube();
    EXPECT_EQ(c, CubieCube());
    EXPECT_EQ(c.getTwist(), 0);
    EXPECT_EQ(c.getFlip(), 0);
    EXPECT_EQ(c.getFRtoBR(), 0);
    EXPECT_EQ(c.getURFtoDLF(), 0);
    EXPECT_EQ(c.getURtoDF(), 0);
    EXPECT_EQ(c.getURtoUL(), 0);
    // Not 0 like the others: on a solved cube UB, DR and DF stand at edges 3, 4 and 5, which gives
    // C(3,1) + C(4,2) + C(5,3) = 19, and 19 * 6 = 114.
    EXPECT_EQ(c.getUBtoDF(), 114);
    EXPECT_EQ(c.getURFtoDLB(), 0);
    EXPECT_EQ(c.getURtoBR(), 0);
    EXPECT_EQ(c.cornerParity(), 0);
    EXPECT_EQ(c.edgeParity(), 0);
    EXPECT_EQ(c.verify(), 0);
}

TEST(ClassicCubieCube, SetTwistKeepsTheTwistSumAMultipleOfThree) {
    CubieCube c;
    // 2186 is 3^7 - 1, so the first seven corners all get twist 2. Their sum is 14, and the last
    // corner must take 1 to reach 15, a multiple of three.
    c.setTwist(2186);
    for (int i = URF; i < DRB; ++i) EXPECT_EQ(c.co[i], 2) << i;
    EXPECT_EQ(c.co[DRB], 1);
    EXPECT_EQ(c.getTwist(), 2186);
    c.setFlip(0);
    for (uint8_t o : c.eo) EXPECT_EQ(o, 0);
    // The lowest bit lands on the edge before BR, and BR takes a flip too so that the sum stays
    // even.
    c.setFlip(1);
    EXPECT_EQ(c.eo[BR - 1], 1);
    EXPECT_EQ(c.eo[BR], 1);
}

struct Coordinate {
    const char* name;
    int32_t range;
    // Distance between the values tried: 1 tries them all, a larger step samples a range too big
    // for that.
    int32_t step;
    std::function<void(CubieCube&, int32_t)> set;
    std::function<int32_t(const CubieCube&)> get;
};

TEST(ClassicCubieCube, EverySetterIsUndoneByItsGetter) {
    const Coordinate coordinates[] = {
        {"twist", N_TWIST, 1, [](CubieCube& c, int32_t i) { c.setTwist(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getTwist()); }},
        {"flip", N_FLIP, 1, [](CubieCube& c, int32_t i) { c.setFlip(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getFlip()); }},
        {"FRtoBR", N_FRtoBR, 1, [](CubieCube& c, int32_t i) { c.setFRtoBR(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getFRtoBR()); }},
        {"URFtoDLF", N_URFtoDLF, 1, [](CubieCube& c, int32_t i) { c.setURFtoDLF(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getURFtoDLF()); }},
        {"URtoDF", N_URtoDF, 1, [](CubieCube& c, int32_t i) { c.setURtoDF(i); },
         [](const CubieCube& c) { return c.getURtoDF(); }},
        {"URtoUL", N_URtoUL, 1, [](CubieCube& c, int32_t i) { c.setURtoUL(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getURtoUL()); }},
        {"UBtoDF", N_UBtoDF, 1, [](CubieCube& c, int32_t i) { c.setUBtoDF(int16_t(i)); },
         [](const CubieCube& c) { return int32_t(c.getUBtoDF()); }},
        {"URFtoDLB", N_URFtoDLB, 1, [](CubieCube& c, int32_t i) { c.setURFtoDLB(i); },
         [](const CubieCube& c) { return c.getURFtoDLB(); }},
        {"URtoBR", N_URtoBR, 99991, [](CubieCube& c, int32_t i) { c.setURtoBR(i); },
         [](const CubieCube& c) { return c.getURtoBR(); }},
    };
    for (const Coordinate& k : coordinates) {
        int failures = 0;
        // Stops after three failures, so one broken coordinate doesn't flood the log.
        for (int32_t i = 0; i < k.range && failures < 3; i += k.step) {
            // A fresh cube for each value, so no setter can lean on what an earlier one left
            // behind.
            CubieCube c;
            k.set(c, i);
            if (k.get(c) != i) {
                ADD_FAILURE() << k.name << " " << i << " reads back as " << k.get(c);
                ++failures;
            }
        }
        // The top value is tried on its own, since a step above 1 can jump over it.
        CubieCube last;
        k.set(last, k.range - 1);
        EXPECT_EQ(k.get(last), k.range - 1) << k.name;
    }
}

TEST(ClassicCubieCube, VerifyNamesTheFirstDefect) {
    struct Case {
        const char* what;
        std::function<void(CubieCube&)> damage;
        int code;
    };
    // The codes follow the order of the checks: edges, flip, corners, twist, then parity. A cube
    // with both a flip and a twist therefore reports -3. One exchange alone makes corner and edge
    // parity differ, which gives -6.
    const Case cases[] = {
        {"edge repeated", [](CubieCube& c) { c.ep[UF] = UR; }, -2},
        {"edge flipped", [](CubieCube& c) { c.eo[UR] = 1; }, -3},
        {"corner repeated", [](CubieCube& c) { c.cp[UFL] = URF; }, -4},
        {"corner twisted", [](CubieCube& c) { c.co[URF] = 1; }, -5},
        {"two corners exchanged", [](CubieCube& c) { std::swap(c.cp[URF], c.cp[UFL]); }, -6},
        {"two edges exchanged", [](CubieCube& c) { std::swap(c.ep[UR], c.ep[DB]); }, -6},
        {"edge out of range", [](CubieCube& c) { c.ep[UR] = static_cast<Edge>(40); }, -2},
        {"flip and twist", [](CubieCube& c) { c.eo[UR] = 1, c.co[URF] = 2; }, -3},
    };
    for (const Case& k : cases) {
        CubieCube c;
        k.damage(c);
        EXPECT_EQ(c.verify(), k.code) << k.what;
    }
}

TEST(ClassicCubieCube, MergeOfEdgeSetsCollidesOrAgreesWithTheWholeCube) {
    // Two zeros put both sets of three edges at positions 0 to 2, so they collide. With 114 the
    // second set stands at 3 to 5 and the merge gives the solved value.
    EXPECT_EQ(CubieCube::getURtoDF(0, 0), -1);
    EXPECT_EQ(CubieCube::getURtoDF(0, 114), 0);
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200; ++i) {
        CubieCube c = randomCubieCube(rng);
        // Keep only cubes whose six edges UR..DF lie in the U and D layers.
        if (c.getURtoUL() >= N_MERGE || c.getUBtoDF() >= N_MERGE) continue;
        EXPECT_EQ(CubieCube::getURtoDF(c.getURtoUL(), c.getUBtoDF()), c.getURtoDF());
    }
}

TEST(ClassicCubieCube, Binomials) {
    // Choosing more than there are gives 0.
    EXPECT_EQ(CubieCube::Cnk(11, 12), 0);
    EXPECT_EQ(CubieCube::Cnk(12, 6), 924);
    EXPECT_EQ(CubieCube::Cnk(11, 4), 330);
    EXPECT_EQ(CubieCube::Cnk(7, 0), 1);
}

TEST(ClassicCubieCube, EveryMoveIsUndoneByItsInverseAndHasOrderFour) {
    std::mt19937_64 rng(3);
    const CubieCube start = randomCubieCube(rng);
    for (int m = 0; m < N_MOVE; ++m) {
        CubieCube c = start;
        c.move(m);
        EXPECT_NE(c, start) << m;
        EXPECT_EQ(c.verify(), 0) << m;
        // Moves come in threes per face: quarter, half and inverse turn. So 3 is undone by 5, 5 by
        // 3, and the half turn 4 by itself.
        c.move(m + 2 - 2 * (m % 3));
        EXPECT_EQ(c, start) << m;
        CubieCube q = start;
        // 3 * (m / 3) is the quarter turn of the same face, and four of them must bring the cube
        // back.
        for (int i = 0; i < 4; ++i) q.move(3 * (m / 3));
        EXPECT_EQ(q, start) << m;
    }
}

TEST(ClassicCubieCube, RandomCubesAreValidAndVaried) {
    std::mt19937_64 rng(11);
    int oddCorners = 0;
    for (int i = 0; i < 200; ++i) {
        const CubieCube c = randomCubieCube(rng);
        ASSERT_EQ(c.verify(), 0);
        oddCorners += c.cornerParity();
    }
    // About half of the 200 cubes should have odd corner parity, so the bounds leave 40 either way
    // around 100.
    EXPECT_GT(oddCorners, 60);
    EXPECT_LT(oddCorners, 140);
}

TEST(ClassicCubieCube, GettersOfABrokenCubeTerminate) {
    CubieCube c;
    // With every piece the same, a getter that looks for a certain piece never finds it. Their
    // results don't matter here, only that each call returns.
    c.cp.fill(URF);
    c.ep.fill(UR);
    c.getURFtoDLF();
    c.getURtoDF();
    c.getURtoUL();
    c.getUBtoDF();
    c.getFRtoBR();
    c.getURFtoDLB();
    c.getURtoBR();
    EXPECT_EQ(c.verify(), -2);
}

}  // namespace
}  // namespace Classic
