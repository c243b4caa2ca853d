/*
 * Checks how the sticker model loads a URFDLB string, lays out its faces and refuses bad input.
 * Loading puts a placeholder at index 0 and reorders the faces to U, L, F, R, B, D, so positions
 * in the state count from 1. Errors surface in two stages: a wrong length throws in the
 * constructor, while wrong letters or counts pass it and throw in the sanity check.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "cube/notation.h"
#include "cube/rubiks_cube.h"

namespace {

using cube::RubiksCube;

TEST(RubiksCube, LoadsUrfdlbInputIntoInternalSideOrder) {
    RubiksCube c(cube::solved_state(3), "URFDLB");
    EXPECT_EQ(c.state, "x" + std::string(9, 'U') + std::string(9, 'L') + std::string(9, 'F') +
                           std::string(9, 'R') + std::string(9, 'B') + std::string(9, 'D'));
    EXPECT_EQ(c.get_facelet_string(false), cube::solved_state(3));
    EXPECT_TRUE(c.solved());
    EXPECT_EQ(c.size, 3);
    EXPECT_EQ(c.squares_per_side, 9);
}

TEST(RubiksCube, SideGeometry) {
    RubiksCube c(cube::solved_state(4), "URFDLB");
    // F is the third internal block, so with 16 stickers a face it starts at 1 + 2 * 16 = 33. An
    // even size has no middle sticker, hence the -1.
    const auto& f = c.sideF;  // indices 33..48
    EXPECT_EQ(f.min_pos, 33);
    EXPECT_EQ(f.max_pos, 48);
    EXPECT_EQ(f.mid_pos, -1);
    EXPECT_EQ(f.corner_pos, (std::vector<int>{33, 36, 45, 48}));
    EXPECT_EQ(f.edge_north_pos, (std::vector<int>{34, 35}));
    EXPECT_EQ(f.edge_west_pos, (std::vector<int>{37, 41}));
    EXPECT_EQ(f.edge_east_pos, (std::vector<int>{40, 44}));
    EXPECT_EQ(f.edge_south_pos, (std::vector<int>{46, 47}));
    RubiksCube small(cube::solved_state(2), "URFDLB");
    EXPECT_TRUE(small.sideU.edge_north_pos.empty());
}

TEST(RubiksCube, FaceletStringsPickTheRightStickers) {
    // Every sticker distinct: the 4x4x4 short string takes row 1, column 2 as the centre.
    std::string in;
    // Codes 40 to 135 give 96 distinct values, even where char is signed and the upper ones turn
    // negative. None of them needs to be a colour letter, because loading does not check letters.
    for (int i = 0; i < 96; ++i) in += static_cast<char>(40 + i);
    RubiksCube c(in, "URFDLB");
    EXPECT_EQ(c.get_facelet_string(true), in);
    const std::string short_string = c.get_facelet_string(false);
    ASSERT_EQ(short_string.size(), 54u);
    // U is the first input block: stickers 0, 1, 3, 4, 6, 7, 12, 13, 15 of it.
    const int picks[] = {0, 1, 3, 4, 6, 7, 12, 13, 15};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(short_string[static_cast<size_t>(i)], in[static_cast<size_t>(picks[i])]);
}

TEST(RubiksCube, SanityCheckReportsTheFirstWrongCount) {
    std::string in = cube::solved_state(3);
    in[20] = 'U';  // an F sticker becomes U: U counts 10, F 8
    RubiksCube c(in, "URFDLB");
    base::LogCapture log;
    EXPECT_THROW(c.sanity_check(), cube::ExceptionWrongColor);
    EXPECT_TRUE(log.contains("side-U count is 10"));
    // The throw is already proven above, so this catch block is sure to run and compare the text.
    try {
        c.sanity_check();
    } catch (const cube::ExceptionWrongColor& e) {
        EXPECT_STREQ(e.what(), "Please correct color!");
    }
}

TEST(RubiksCube, PartialSanityCheckNamesItsGroup) {
    RubiksCube c(cube::solved_state(3), "URFDLB");
    base::LogCapture log;
    EXPECT_NO_THROW(c._sanity_check("corners", {1, 3, 7, 9}, 4));
    // Indices 1 and 3 hold U but 10 is the first L sticker, so U counts 2.
    EXPECT_THROW(c._sanity_check("corners", {1, 3, 10}, 4), cube::ExceptionWrongColor);
    EXPECT_TRUE(log.contains("corners side-U count is 2 (should be 4)"));
    // Valid stickers are 1 to 54: 0 is the placeholder and 55 is past the end.
    EXPECT_THROW(c._sanity_check("x", {0, 55}, 1), cube::InvalidCube);
}

TEST(RubiksCube, MalformedInputIsRejectedClearly) {
    // A length must be 6 * n * n. 30 is a multiple of six but 5 is no square, and 6 would be a
    // 1x1x1, which is refused too.
    for (const std::string& bad : {std::string(""), std::string(7, 'U'), std::string(53, 'U'),
                                   std::string(6, 'U'), std::string(30, 'U')}) {
        EXPECT_THROW(RubiksCube(bad, "URFDLB"), cube::InvalidCube) << bad.size();
    }
    std::string odd = cube::solved_state(3);
    odd[5] = 'Q';
    RubiksCube c(odd, "URFDLB");
    EXPECT_THROW(c.sanity_check(), cube::InvalidCube);
}

TEST(RubiksCube, UnsupportedOrderLeavesOnlyThePlaceholder) {
    base::LogCapture log;
    // The constructor only logs here; the calls that need stickers are the ones that throw.
    RubiksCube c(cube::solved_state(3), "UFRDBL");
    EXPECT_TRUE(log.contains("Add support for order UFRDBL"));
    EXPECT_EQ(c.state, "x");
    EXPECT_THROW(c.rotate("U"), cube::InvalidCube);
    EXPECT_THROW(c.sanity_check(), cube::InvalidCube);
    EXPECT_THROW(c.solved(), cube::InvalidCube);
    EXPECT_THROW(c.get_facelet_string(false), cube::InvalidCube);
}

TEST(RubiksCube, GridHelpers) {
    const cube::Grid g = {"ab", "cd"};
    // Clockwise, the left column read upwards becomes the top row: "ca".
    EXPECT_EQ(RubiksCube::rotate_2d_list(g), (cube::Grid{"ca", "db"}));
    EXPECT_EQ(RubiksCube::rotate_counter_clockwise(g), (cube::Grid{"bd", "ac"}));
    EXPECT_EQ(RubiksCube::compress_2d_list(g), "abcd");
}

}  // namespace
