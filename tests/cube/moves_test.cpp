/*
 * Compares the sticker permutations made by RubiksCube::rotate with those of a separate geometric
 * model, for orders 2 to 4. Each cube starts with a different byte on every sticker, so a turn
 * that moves even one sticker wrongly changes the compared string. Further tests undo random
 * sequences, check what is recorded in solution, compare equivalent spellings, and require a
 * refused move to leave the state alone. The tests share no cube; each builds its own.
 */
#include <gtest/gtest.h>

#include <random>

#include "cube/rubiks_cube.h"
#include "sticker_geometry.h"

namespace {

using cube::RubiksCube;

// 6*n*n distinct sticker bytes, so every permutation is visible.
std::string distinct_stickers(int n) {
    // For order 4 the bytes run from 33 to 128, the last one outside ASCII but still distinct. The
    // scheme holds up to order 6 (33 to 248); at order 7 the bytes would repeat.
    std::string s;
    for (int i = 0; i < 6 * n * n; ++i) s += static_cast<char>(33 + i);
    return s;
}

std::string after(int n, const std::vector<std::string>& moves) {
    RubiksCube c(distinct_stickers(n), "ULFRBD");
    for (const auto& m : moves) c.rotate(m);
    return c.state;
}

class MovesBySize : public ::testing::TestWithParam<int> {};

TEST_P(MovesBySize, EveryOuterAndWideTurnMatchesTheGeometry) {
    const int n = GetParam();
    const cube_test::StickerGeometry geo(n);
    // The state string carries one character before the first sticker, so the expected string
    // needs the same "x" in front.
    const std::string start = "x" + distinct_stickers(n);
    for (char side : std::string("ULFRBD")) {
        for (int layers = 1; layers <= n; ++layers) {
            const std::string prefix = layers == 1   ? std::string(1, side)
                                       : layers == 2 ? std::string(1, side) + "w"
                                                     : std::to_string(layers) + side + "w";
            for (int q : {1, 2, 3}) {
                const std::string move = prefix + (q == 1 ? "" : q == 2 ? "2" : "'");
                SCOPED_TRACE(move);
                EXPECT_EQ(after(n, {move}), geo.turn(start, side, layers, q));
            }
        }
    }
}

TEST_P(MovesBySize, WholeCubeAndInnerLayerTurnsMatchTheGeometry) {
    const int n = GetParam();
    const cube_test::StickerGeometry geo(n);
    const std::string start = "x" + distinct_stickers(n);
    const std::pair<const char*, char> whole[] = {{"x", 'R'}, {"y", 'U'}, {"z", 'F'}};
    for (const auto& [name, side] : whole) {
        EXPECT_EQ(after(n, {name}), geo.turn(start, side, n, 1)) << name;
        EXPECT_EQ(after(n, {std::string(name) + "'"}), geo.turn(start, side, n, 3)) << name;
        EXPECT_EQ(after(n, {std::string(name) + "2"}), geo.turn(start, side, n, 2)) << name;
    }
    for (char side : std::string("ULFRBD")) {
        // "2X": the second layer alone; "3X": the third layer alone.
        for (int layer = 2; layer <= std::min(n, 3); ++layer) {
            const std::string move = std::to_string(layer) + side;
            // Turning the outer layers down to this one, then turning all but this one back by
            // three quarters, leaves it alone turned. For "3R" that is three layers forward and
            // two back.
            const std::string expected =
                geo.turn(geo.turn(start, side, layer, 1), side, layer - 1, 3);
            EXPECT_EQ(after(n, {move}), expected) << move;
        }
    }
}

TEST_P(MovesBySize, RandomSequencesUndoneByTheirInverses) {
    const int n = GetParam();
    std::mt19937 rng(n);
    // Every entry is a plain quarter turn without a suffix, because the undo below appends "'" to
    // it. An entry such as "R'" would become a malformed move.
    const std::vector<std::string> base = {"U",  "L", "F", "R", "B",  "D",  "Uw", "Rw",
                                           "Fw", "x", "y", "z", "2U", "2R", "2F"};
    RubiksCube c(distinct_stickers(n), "ULFRBD");
    const std::string start = c.state;
    std::vector<std::string> done;
    for (int i = 0; i < 200; ++i) {
        const std::string m = base[rng() % base.size()];
        c.rotate(m);
        done.push_back(m);
    }
    for (auto it = done.rbegin(); it != done.rend(); ++it) c.rotate(*it + "'");
    EXPECT_EQ(c.state, start);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MovesBySize, ::testing::Values(2, 3, 4));

TEST(Moves, RecordingOfCompositeAndSpecialActions) {
    RubiksCube c(distinct_stickers(3), "ULFRBD");
    const std::string start = c.state;
    c.rotate("");
    c.rotate("COMMENT hello");
    EXPECT_EQ(c.state, start);
    c.rotate("x2");
    c.rotate("2U");
    // The empty move leaves no entry, while the comment is kept although it turns nothing. "x2"
    // and "2U" are each recorded as written, not as the turns they may be made of.
    EXPECT_EQ(c.solution, (std::vector<std::string>{"COMMENT hello", "x2", "2U"}));
}

TEST(Moves, QuarterTurnMarksAndCounts) {
    // "U2'" is two counter-clockwise quarters; a backquote marks counter-clockwise too;
    // "x2'" is not a listed half turn and runs as two counter-clockwise whole-cube turns.
    EXPECT_EQ(after(3, {"U2'"}), after(3, {"U'", "U'"}));
    EXPECT_EQ(after(3, {"R`"}), after(3, {"R'"}));
    EXPECT_EQ(after(3, {"x2'"}), after(3, {"x'", "x'"}));
    EXPECT_EQ(after(2, {"Uw"}), after(2, {"y"}));
}

TEST(Moves, MovesNamingNoSideOrTooManyLayersAreRejected) {
    struct Example {
        int n;
        const char* move;
    };
    const Example cases[] = {{4, "M"},   {3, "U'2"},  {3, "'"},   {3, "w"},  {3, "2"},
                             {2, "3U"},  {2, "3Uw"},  {3, "4Rw"}, {3, "0U"}, {3, "UU"},
                             {4, "99U"}, {3, "\xff"}, {2, "E"},   {3, "x y"}, {3, "uw"}};
    for (const auto& [n, move] : cases) {
        RubiksCube c(distinct_stickers(n), "ULFRBD");
        const std::string start = c.state;
        EXPECT_THROW(c.rotate(move), cube::InvalidMove) << move;
        // A move must be checked in full before any sticker is touched, or a refused one would
        // leave the cube half turned.
        EXPECT_EQ(c.state, start) << move;
    }
}

}  // namespace
