#include "engines/classic/face_cube.h"

#include <gtest/gtest.h>

#include <random>

#include "engines/classic/cubie_cube.h"
#include "engines/classic/random_cube.h"

namespace Classic {
namespace {

TEST(ClassicFaceCube, SolvedByDefault) {
    EXPECT_EQ(FaceCube().to_fc_String(), SOLVED_FACELETS);
}

TEST(ClassicFaceCube, StickersAndPiecesConvertBothWays) {
    std::mt19937_64 rng(5);
    for (int i = 0; i < 100; ++i) {
        const CubieCube c = randomCubieCube(rng);
        const std::string s = c.toFaceCube().to_fc_String();
        EXPECT_EQ(FaceCube(s).toCubieCube(), c) << s;
    }
}

TEST(ClassicFaceCube, QuarterTurnRMovesTheStickersOfTheRFace) {
    CubieCube c;
    c.move(3);  // R
    // The F stickers of the R column go up to U.
    EXPECT_EQ(c.toFaceCube().to_fc_String(),
              "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB");
}

TEST(ClassicFaceCube, RejectsAnythingButFiftyFourColourLetters) {
    const std::string good = SOLVED_FACELETS;
    for (const std::string& bad :
         {std::string(), good.substr(0, 53), good + "U", "u" + good.substr(1),
          std::string(1, '\0') + good.substr(1), "\xC3" + good.substr(1)}) {
        EXPECT_THROW(FaceCube{bad}, std::invalid_argument) << bad.size();
    }
}

TEST(ClassicFaceCube, UnmatchedStickersLeaveDuplicatePieces) {
    std::string s = SOLVED_FACELETS;
    s[R1] = 'L';  // URF now shows U, L, F: no corner has these side colours
    EXPECT_EQ(FaceCube(s).toCubieCube().verify(), -4);
}

}  // namespace
}  // namespace Classic
