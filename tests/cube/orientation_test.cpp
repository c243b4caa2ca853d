#include <gtest/gtest.h>

#include "base/log.h"
#include "cube/notation.h"
#include "cube/rubiks_cube.h"

namespace {

using cube::RubiksCube;
using Moves = std::vector<std::string>;

TEST(Orientation, BringsTheUpCentreToTheTop) {
    // The cube is turned as a whole so that the U centre lies on the given side.
    const std::pair<std::vector<std::string>, Moves> table[] = {
        {{"x'"}, {"x"}},                 // U centre on F
        {{"x2"}, {"x", "x"}},            // on D
        {{"z"}, {"y", "x"}},             // on R
        {{"x"}, {"y", "y", "x"}},        // on B
        {{"z'"}, {"y", "y", "y", "x"}},  // on L
    };
    for (const auto& [setup, expected] : table) {
        RubiksCube c(cube::solved_state(3), "URFDLB");
        for (const auto& m : setup) c.rotate(m);
        c.solution.clear();
        c.rotate_U_to_U();
        EXPECT_EQ(c.solution, expected) << setup[0];
        EXPECT_EQ(c.state[static_cast<size_t>(c.sideU.mid_pos)], 'U');
    }
}

TEST(Orientation, RemovingRotationsRewritesLaterMoves) {
    const std::pair<Moves, Moves> table[] = {
        {{"y", "L"}, {"F"}},
        {{"y", "x", "U"}, {"R"}},
        {{"x2", "U", "y'"}, {"D"}},
        {{"COMMENT a", "y", "R"}, {"COMMENT a", "B"}},
        {{}, {}},
    };
    for (const auto& [in, out] : table) {
        RubiksCube c(cube::solved_state(3), "URFDLB");
        c.solution = in;
        c._compress_whole_cube_rotations();
        EXPECT_EQ(c.solution, out);
    }
}

TEST(Orientation, ApplyRotationsLogsUnknownRotations) {
    base::LogCapture log;
    EXPECT_EQ(RubiksCube::apply_rotations(3, "U", {"3Q"}), "U");
    EXPECT_TRUE(log.contains("Q is an invalid rotation"));
    EXPECT_EQ(RubiksCube::apply_rotations(3, "2Uw'", {"3F"}), "2Lw'");
}

TEST(Orientation, RedundantStepsMergeAndCancel) {
    struct Example {
        int n;
        Moves in, out;
    };
    const Example table[] = {
        {3, {"U", "U", "U", "U"}, {}},
        {3, {"U", "U", "U"}, {"U'"}},
        {3, {"U", "U"}, {"U2"}},
        {3, {"U'", "U'"}, {"U2"}},
        {3, {"U2", "U2"}, {}},
        {3, {"U", "U'"}, {}},
        {3, {"F'", "F", "F", "F'"}, {}},
        {3, {"R", "R", "R", "R", "R"}, {"R"}},
        {3, {"R", "U", "R'"}, {"R", "U", "R'"}},
        {4, {"Rw", "R", "Rw'"}, {"R"}},
        {3, {"3U", "3U"}, {"3U", "3U"}},  // moves starting with the size digit are not doubled
        {3, {}, {}},
    };
    for (const auto& [n, in, out] : table) {
        RubiksCube c(cube::solved_state(n), "URFDLB");
        c.solution = in;
        c._compress_redundant_steps();
        EXPECT_EQ(c.solution, out) << ::testing::PrintToString(in);
    }
}

TEST(Orientation, ReplacementOrderFollowsThePatternList) {
    // Patterns run in the order of the original list; a merged move that was not in the list
    // is never used as a pattern.
    RubiksCube c(cube::solved_state(3), "URFDLB");
    c.solution = {"U", "U", "F", "U2"};
    c._compress_redundant_steps();
    EXPECT_EQ(c.solution, (Moves{"U2", "F", "U2"}));
    c.solution = {"U", "U", "U2"};  // U2 is a pattern: U U -> U2, then U2 U2 cancels
    c._compress_redundant_steps();
    EXPECT_EQ(c.solution, Moves{});
}

TEST(Orientation, UnsupportedMoveStopsSimplification) {
    base::LogCapture log;
    RubiksCube c(cube::solved_state(3), "URFDLB");
    c.solution = {"U", "U", "R2'"};
    c._compress_redundant_steps();
    EXPECT_EQ(c.solution, (Moves{"U", "U", "R2'"}));
    EXPECT_TRUE(log.contains("compress_solution does not support move R2'"));
}

}  // namespace
