/*
 * Checks the 4x4x4 cube model, its sticker form and the reader that turns stickers back into a
 * cube. The sticker model of the cube library serves as an independent reference for moves, and
 * readCube and to444Facelet are checked against each other in a round trip. The remaining tests
 * cover move composition, the wing condition in checkEdge, the size of the move buffer and which
 * inputs are refused with InvalidCube or NotFound.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cube/rubiks_cube.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/full_cube.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/read_cube.h"

namespace {

using namespace ThreePhase;

// Sixteen stickers per face in the order U, R, F, D, L, B, so U starts at index 0, R at 16, F at
// 32 and D at 48. The index numbers in the tests below rely on this.
const std::string kSolved = std::string(16, 'U') + std::string(16, 'R') + std::string(16, 'F') +
                            std::string(16, 'D') + std::string(16, 'L') + std::string(16, 'B');

// The move names are padded with blanks at the end, which are cut off before the name goes to the
// other model.
std::string trimmed(const char* name) {
    std::string s(name);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The sticker model of the cube library turned by the same move.
std::string stickersAfter(const std::vector<int>& moves) {
    // Starts from a solved cube on each call, so the list has to hold all moves since the solved
    // state.
    cube::RubiksCube model(kSolved, "URFDLB");
    for (int m : moves) model.rotate(trimmed(Moves::move2str[m]));
    return model.get_facelet_string(true);
}

TEST(ThreePhaseCube, SolvedStickersReadAsTheSolvedCube) {
    FullCube c = readCube(kSolved);
    FullCube solved;
    EXPECT_EQ(c.getCenter().ct, solved.getCenter().ct);
    EXPECT_EQ(c.getEdge().ep, solved.getEdge().ep);
    EXPECT_EQ(c.getCorner().cp, solved.getCorner().cp);
    EXPECT_EQ(c.getCorner().co, solved.getCorner().co);
    EXPECT_EQ(c.to333Facelet(), "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB");
}

TEST(ThreePhaseCube, EveryMoveMatchesTheStickerModel) {
    for (int m = 0; m < Moves::N_MOVES; m++) {
        // A fresh cube for each move, so a failure points to that move alone.
        FullCube c;
        c.move(m);
        EXPECT_EQ(c.to444Facelet(), stickersAfter({m})) << Moves::move2str[m];
    }
}

TEST(ThreePhaseCube, ScrambleSurvivesWritingAndReadingStickers) {
    std::mt19937 rng(7);
    std::vector<int> moves;
    FullCube c;
    for (int i = 0; i < 50; i++) {
        moves.push_back(static_cast<int>(rng() % Moves::N_MOVES));
        c.move(moves.back());
    }
    const std::string stickers = c.to444Facelet();
    EXPECT_EQ(stickers, stickersAfter(moves));
    FullCube back = readCube(stickers);
    EXPECT_EQ(back.getEdge().ep, c.getEdge().ep);
    EXPECT_EQ(back.getCorner().cp, c.getCorner().cp);
    EXPECT_EQ(back.getCorner().co, c.getCorner().co);
    EXPECT_EQ(back.getCenter().ct, c.getCenter().ct);
}

TEST(ThreePhaseCube, CentreAndCornerMovesCompose) {
    CenterCube ct;
    for (int i = 0; i < 4; i++) ct.move(Moves::ux1);
    EXPECT_EQ(ct.ct, CenterCube().ct);

    CenterCube half;
    // The wide half turn equals the outer one plus the exchange of four pairs of centres from the
    // inner slice.
    half.move(Moves::ux2);
    CenterCube expected;
    expected.move(Moves::Ux2);
    for (auto [a, b] : {std::pair{8, 12}, {20, 16}, {9, 13}, {21, 17}})
        std::swap(expected.ct[a], expected.ct[b]);
    EXPECT_EQ(half.ct, expected.ct);

    FullCube c;
    // Moves are buffered and reach the corners when getCorner is called. A second call must not
    // apply the same half turn again, which would bring the corners back to their start.
    c.move(Moves::Rx2);
    c.getCorner();
    const CornerCube& twice = c.getCorner();  // the second call applies nothing
    CornerCube r2;
    r2.move(Moves::Rx1);
    r2.move(Moves::Rx1);
    EXPECT_EQ(twice.cp, r2.cp);
    EXPECT_EQ(twice.co, r2.co);
}

TEST(ThreePhaseCube, CheckEdgeWantsOneWingOfEveryEdgeInFront) {
    EdgeCube e;
    EXPECT_TRUE(e.checkEdge());
    // Slots 0 to 11 are the front set and 12 to 23 the second. This exchange brings one wing of
    // the second set forward, and the next one makes the count even again.
    std::swap(e.ep[0], e.ep[12]);
    EXPECT_FALSE(e.checkEdge());  // odd count from the second set
    std::swap(e.ep[1], e.ep[13]);
    EXPECT_TRUE(e.checkEdge());
    EdgeCube dup;
    dup.ep[1] = 0;  // a wing twice: no permutation
    EXPECT_FALSE(dup.checkEdge());
    EXPECT_FALSE(dup.isPermutation());
}

TEST(ThreePhaseCube, MoveBufferRefusesTheSixtyFirstMove) {
    FullCube c;
    // Fills the buffer exactly, so the next move is the first one too many. A move number outside
    // 0 to 35 is a different error, and both of its ends are tested.
    for (int i = 0; i < FullCube::MAX_MOVES; i++) c.move(i % 18);
    EXPECT_THROW(c.move(0), NotFound);
    EXPECT_THROW(FullCube().move(36), InvalidCube);
    EXPECT_THROW(FullCube().move(-1), InvalidCube);
}

TEST(ThreePhaseCube, UnsolvedCentresCannotBecomeA333) {
    FullCube c;
    // The wide turn takes centres of the inner slice along, so the faces no longer have one centre
    // colour each.
    c.move(Moves::rx1);
    EXPECT_THROW(c.to333Facelet(), NotFound);
}

TEST(ThreePhaseCube, ReadingRejectsStickersThatAreNoCube) {
    struct Case {
        const char* what;
        std::string stickers;
    };
    // Each case starts from the solved stickers, and setting by index keeps the length at 96 even
    // for a NUL.
    auto with = [](std::initializer_list<std::pair<int, char>> changes) {
        std::string s = kSolved;
        for (auto [i, ch] : changes) s[static_cast<size_t>(i)] = ch;
        return s;
    };
    // Index 5 is an inner sticker of U, so an R there makes a fifth R centre. 13 and 33 are the
    // two stickers of one wing between U and F. 15 and 16 belong to the URF corner: a U at 16
    // gives it two, an L at 15 leaves it without U or D.
    const Case cases[] = {
        {"too short", kSolved.substr(0, 95)},
        {"too long", kSolved + "U"},
        {"empty", ""},
        {"unknown letter", with({{40, 'X'}})},
        {"NUL byte", with({{40, '\0'}})},
        {"five centres of one colour", with({{5, 'R'}})},
        {"one wing's stickers swapped", with({{13, 'F'}, {33, 'U'}})},
        {"a wing of no edge", with({{13, 'D'}, {61, 'U'}})},
        {"a corner with two U stickers", with({{16, 'U'}})},
        {"a corner without U or D", with({{15, 'L'}})},
    };
    for (const Case& c : cases) EXPECT_THROW(readCube(c.stickers), InvalidCube) << c.what;
}

TEST(ThreePhaseCube, ReadingAcceptsStatesOnlyTheSearchCanReject) {
    // A corner twisted in place is read; the last stage refuses it later.
    std::string twisted = kSolved;
    // URF stickers 15 (U), 16 (R), 35 (F) turned one step.
    twisted[15] = 'F';
    // The corner still shows U, R and F in the same cyclic order, so it can be identified; only
    // its twist is wrong.
    twisted[16] = 'U';
    twisted[35] = 'R';
    EXPECT_NO_THROW(readCube(twisted));
}

}  // namespace
