#include "cube/pipelines/rubiks_cube_333.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/random_cube.h"

namespace cube {
namespace {

const std::string SOLVED = Classic::SOLVED_FACELETS;

std::string randomFacelets(std::mt19937_64& rng) {
    return Classic::randomCubieCube(rng).toFaceCube().to_fc_String();
}

// The stickers of `input` after the moves `solution`, replayed on a fresh model.
bool replaySolves(const std::string& input, const std::vector<std::string>& solution) {
    RubiksCube replay(input, "URFDLB");
    for (const std::string& move : solution) replay.rotate(move);
    return replay.solved();
}

bool hasWholeCubeTurn(const std::vector<std::string>& solution) {
    for (const std::string& move : solution)
        if (move.find_first_of("xyz") != std::string::npos || std::isdigit(move[0])) return true;
    return false;
}

// The stickers of `input` seen after turning the whole cube by `rotation`.
std::string turnedWhole(const std::string& input, const std::string& rotation) {
    RubiksCube c(input, "URFDLB");
    c.rotate(rotation);
    return c.get_facelet_string(true);
}

TEST(RubiksCube333, ScrambledCubesAreSolvedAsHeld) {
    std::mt19937_64 rng(333);
    for (int i = 0; i < 12; ++i) {
        // Also cubes held with the U centre elsewhere.
        const char* rotations[] = {"", "x'", "x2", "y", "z", "y'"};
        std::string input = randomFacelets(rng);
        if (*rotations[i % 6]) input = turnedWhole(input, rotations[i % 6]);
        SCOPED_TRACE(input);
        RubiksCube333 cube(input, "URFDLB");
        cube.sanity_check();
        cube.solve();
        EXPECT_TRUE(cube.solved());
        EXPECT_FALSE(hasWholeCubeTurn(cube.solution));
        EXPECT_LE(cube.solution.size(), 22u);
        EXPECT_TRUE(replaySolves(input, cube.solution));
    }
}

TEST(RubiksCube333, EngineMovesAreRewrittenForTheCubeAsHeld) {
    // A U turn on the cube as the engine sees it, after the x that brings U up from F.
    RubiksCube oriented(SOLVED, "URFDLB");
    oriented.rotate("U'");
    const std::string input = turnedWhole(oriented.get_facelet_string(true), "x'");
    base::LogCapture log;
    RubiksCube333 cube(input, "URFDLB");
    cube.solve();
    EXPECT_EQ(cube.engine_result(), "U ");
    EXPECT_EQ(cube.solution, std::vector<std::string>{"F"});
    EXPECT_TRUE(log.contains("classic        : " + oriented.get_facelet_string(false)));
}

TEST(RubiksCube333, SolvedCubeIsRefusedBeforeAnyTurn) {
    RubiksCube333 cube(SOLVED, "URFDLB");
    EXPECT_THROW(cube.solve(), ExceptionSolved);
    EXPECT_TRUE(cube.solution.empty());
}

TEST(RubiksCube333, ImpossibleCubesFailWithTheEngineError) {
    std::string twisted = SOLVED;  // URF turned in place: U9 R1 F3 hold F U R
    twisted[Classic::U9] = 'F';
    twisted[Classic::R1] = 'U';
    twisted[Classic::F3] = 'R';
    std::string flipped = SOLVED;  // UR flipped: U6 R2 hold R U
    flipped[Classic::U6] = 'R';
    flipped[Classic::R2] = 'U';
    std::string swapped = SOLVED;  // UR and UF exchanged
    std::swap(swapped[Classic::R2], swapped[Classic::F2]);
    for (const std::string& input : {twisted, flipped, swapped}) {
        base::LogCapture log;
        RubiksCube333 cube(input, "URFDLB");
        cube.sanity_check();
        EXPECT_THROW(cube.solve(), ExceptionEngine) << input;
        EXPECT_EQ(cube.engine_result().rfind("Error ", 0), 0u) << cube.engine_result();
        const auto errors = log.texts(base::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("parity error made classic barf,  classic ", 0), 0u);
    }
}

TEST(RubiksCube333, MirroredCubeFailsWithoutCrashing) {
    std::mt19937_64 rng(9);
    std::string mirrored = randomFacelets(rng);
    // Exchange the L and R letters: the colour scheme of a mirror image.
    for (char& c : mirrored) c = c == 'L' ? 'R' : c == 'R' ? 'L' : c;
    RubiksCube333 cube(mirrored, "URFDLB");
    EXPECT_THROW(cube.solve(), CubeFailure);
}

TEST(RubiksCube333, FallbacksOnlyLog) {
    base::LogCapture log;
    std::mt19937_64 rng(4);
    const std::string input = randomFacelets(rng);
    RubiksCube333 cube(input, "URFDLB");
    cube.solve_OLL();
    cube.solve_PLL();
    EXPECT_EQ(cube.get_facelet_string(true), input);
    EXPECT_TRUE(cube.solution.empty());
    EXPECT_TRUE(
        log.contains("OLL should never happen on 3, the cube given to us to solve is invalid"));
    EXPECT_TRUE(
        log.contains("PLL should never happen on 3, the cube given to us to solve is invalid"));
}

}  // namespace
}  // namespace cube
