/*
 * Runs the two-phase 3x3x3 pipeline on scrambled cubes, some held turned as a whole, and replays
 * each solution on a fresh model of the same input. It also checks that a twisted corner passes
 * the colour counts but ends in the engine failure. The fixture sets the data directory before any
 * test runs and deletes it after the last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/log.h"
#include "base/paths.h"
#include "cube/pipelines/rubiks_cube_333_twophase.h"

namespace {

using cube::RubiksCube333TwoPhase;

std::string scrambled(const std::vector<std::string>& moves) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(9, c);
    cube::RubiksCube c(s, "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

class TwoPhasePipeline : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's directory,
        // which teardown deletes.
        dir_ = std::filesystem::temp_directory_path() /
               ("cubewise-333tp-" + std::to_string(::getpid()));
        base::set_data_dir(dir_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    static std::filesystem::path dir_;
};
std::filesystem::path TwoPhasePipeline::dir_;

TEST_F(TwoPhasePipeline, SolvesScrambledAndRotatedCubesWithinTheLimit) {
    std::mt19937 rng(33);
    const std::vector<std::string> turns = {"U", "R", "F", "D", "L", "B", "U2", "R'", "F2"};
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> moves;
        for (int k = 0; k < 25; ++k) moves.push_back(turns[rng() % turns.size()]);
        // This applies to i = 0, 3, 6 and 9, which get y', x, y' and x in turn.
        if (i % 3 == 0) moves.push_back(i % 2 ? "x" : "y'");  // held turned as a whole
        const std::string input = scrambled(moves);
        RubiksCube333TwoPhase c(input, "URFDLB", {20, 1000000, 500});
        c.sanity_check();
        c.solve();
        // The bound equals the first limit given to the constructor, and it holds for cubes held
        // turned as well.
        EXPECT_LE(c.solution.size(), 20u);
        cube::RubiksCube replay(input, "URFDLB");
        for (const auto& m : c.solution) replay.rotate(m);
        EXPECT_TRUE(replay.solved()) << input;
    }
}

TEST_F(TwoPhasePipeline, EngineErrorsBecomeTheEngineFailure) {
    std::string twisted = scrambled({"R", "U"});
    // Indices 8, 9 and 20 are the three stickers of the corner between U, R and F. The two swaps
    // pass their colours round, so the counts stay right.
    std::swap(twisted[8], twisted[9]);  // a corner's stickers exchanged: a twisted corner
    std::swap(twisted[9], twisted[20]);
    RubiksCube333TwoPhase c(twisted, "URFDLB", {});
    base::LogCapture quiet;
    c.sanity_check();
    EXPECT_THROW(c.solve(), cube::ExceptionEngine);
    EXPECT_EQ(c.engine_result().rfind("Error", 0), 0u);
}

}  // namespace
