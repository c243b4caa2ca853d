#include "cube/pipelines/rubiks_cube_444.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "table_environment.h"

namespace cube {
namespace {

const std::string kSolved = std::string(16, 'U') + std::string(16, 'R') + std::string(16, 'F') +
                            std::string(16, 'D') + std::string(16, 'L') + std::string(16, 'B');

class Cube444 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { threephase_test::ensureTables(); }
};

std::string scrambled(unsigned seed) {
    static const char* names[] = {"U", "R", "F", "D", "L", "B"};
    static const char* powers[] = {"", "2", "'"};
    std::mt19937 rng(seed);
    RubiksCube model(kSolved, "URFDLB");
    // Each move is a face, perhaps a w for a wide turn, and a power, as in Rw2 or U'. Wide turns
    // are needed to mix the centres and split the edge pairs.
    for (int i = 0; i < 100; i++)
        model.rotate(std::string(names[rng() % 6]) + (rng() % 2 ? "w" : "") + powers[rng() % 3]);
    return model.get_facelet_string(true);
}

bool replaySolves(const std::string& input, const std::vector<std::string>& solution) {
    RubiksCube replay(input, "URFDLB");
    for (const std::string& move : solution) replay.rotate(move);
    return replay.solved();
}

// The indices count from 0 in URFDLB input order, unlike those of state, which start at 1 and
// follow the internal side order.
std::string with(std::initializer_list<std::pair<int, char>> changes) {
    std::string s = kSolved;
    for (auto [i, ch] : changes) s[static_cast<size_t>(i)] = ch;
    return s;
}

TEST(Cube444Check, CountsCornersCentresAndEdgesApart) {
    RubiksCube444 cube(kSolved, "URFDLB");
    EXPECT_EQ(cube.corners_444.size(), 24u);
    EXPECT_EQ(cube.centers_444.size(), 24u);
    // Each side has 4 corners, 4 centres and 8 edge stickers, which gives 24, 24 and 48.
    EXPECT_EQ(cube.edge_orbit_0_444.size(), 48u);
    EXPECT_EQ(std::vector<int>(cube.corners_444.begin(), cube.corners_444.begin() + 4),
              (std::vector<int>{1, 4, 13, 16}));
    EXPECT_NO_THROW(cube.sanity_check());

    // The U corner at index 1 exchanged with the F centre at index 38.
    cube.state[1] = 'F';
    // Each colour still occurs 16 times in all, so only counting the groups apart can find the
    // exchange.
    cube.state[38] = 'U';
    base::LogCapture log;
    EXPECT_THROW(cube.sanity_check(), ExceptionWrongColor);
    EXPECT_TRUE(log.contains("corners side-U count is 3 (should be 4)"));
}

TEST(Cube444Check, SolvedCubeIsRefusedBeforeTheEngine) {
    RubiksCube444 cube(kSolved, "URFDLB");
    EXPECT_THROW(cube.solve(), ExceptionSolved);
    EXPECT_TRUE(cube.solution.empty());
    // An empty result shows that the engine was not asked at all.
    EXPECT_TRUE(cube.engine_result().empty());
}

TEST_F(Cube444, SolutionHoldsFaceAndWideTurnsThatSolveTheCubeAsEntered) {
    bool sawRotation = false;
    for (unsigned seed = 1; seed <= 3; seed++) {
        const std::string input = scrambled(seed);
        RubiksCube444 cube(input, "URFDLB");
        cube.sanity_check();
        cube.solve();
        // solve records the moves but puts the entered stickers back, so the cube itself still
        // reads as unsolved.
        EXPECT_FALSE(cube.solved());
        EXPECT_EQ(cube.get_facelet_string(true), input);
        EXPECT_TRUE(replaySolves(input, cube.solution));
        for (const std::string& m : cube.solution)
            EXPECT_EQ(m.find_first_of("xyz"), std::string::npos) << m;
        const std::string& raw = cube.engine_result();
        // Gathered over all seeds, since a single solution may happen to need no rotation.
        sawRotation = sawRotation || raw.find_last_of("xyz") != std::string::npos;
    }
    EXPECT_TRUE(sawRotation);  // the engine's rotations were there and got removed
}

TEST_F(Cube444, MoreOrientationsKeepTheShortestSolution) {
    // Probes alone bound each solve, so the first orientation's solve is the same in both
    // runs: the wider search can only be as long or shorter.
    RubiksCube444::Limits one;
    one.budget_ms = 600000;
    RubiksCube444::Limits four = one;
    four.orientations = 4;
    int shorter = 0;
    for (unsigned seed = 4; seed <= 5; seed++) {
        const std::string input = scrambled(seed);
        RubiksCube444 a(input, "URFDLB", one), b(input, "URFDLB", four);
        a.solve();
        b.solve();
        EXPECT_TRUE(replaySolves(input, a.solution));
        EXPECT_TRUE(replaySolves(input, b.solution));
        EXPECT_LE(b.solution.size(), a.solution.size()) << seed;
        shorter += b.solution.size() < a.solution.size();
    }
    EXPECT_GT(shorter, 0);  // the other orientations do find shorter solutions
}

TEST_F(Cube444, ABudgetSpentAtOnceStillGivesASolution) {
    // The orientations still running when the budget is over stop once one has an answer;
    // the answer kept is one that solves.
    RubiksCube444::Limits hurried;
    hurried.orientations = 24;
    hurried.candidates = 4;
    hurried.solutions_per_item = 4;
    for (double ms : {0.001, 1.0}) {
        hurried.budget_ms = ms;
        const std::string input = scrambled(6);
        RubiksCube444 cube(input, "URFDLB", hurried);
        cube.solve();
        EXPECT_TRUE(replaySolves(input, cube.solution)) << ms;
    }
}

TEST_F(Cube444, FinishingStagesOnTheBestReducedCubesKeepASolvingSolution) {
    // The last part of the budget searches the reduced cubes of every orientation again; a
    // solution taken from a turned orientation must still solve the cube as entered.
    RubiksCube444::Limits limits;
    limits.orientations = 4;
    limits.candidates = 4;
    limits.solutions_per_item = 4;
    limits.budget_ms = 700;
    limits.finish_ms = 400;
    for (unsigned seed : {7u, 8u}) {
        const std::string input = scrambled(seed);
        RubiksCube444 cube(input, "URFDLB", limits);
        cube.solve();
        EXPECT_TRUE(replaySolves(input, cube.solution)) << seed;
    }
}

TEST_F(Cube444, StickersThatPassTheCountsButAreNoCubeFail) {
    struct Case {
        const char* what;
        std::string stickers;
        bool wrongColor;  // else not found
    };
    const Case cases[] = {
        {"one wing's two stickers swapped", with({{13, 'F'}, {33, 'U'}}), true},
        {"a corner twisted in place", with({{15, 'F'}, {16, 'U'}, {35, 'R'}}), false},
    };
    RubiksCube444::Limits parallel;
    parallel.orientations = 3;
    parallel.budget_ms = 600000;
    for (const Case& c : cases) {
        // One solve, and three orientations on their own threads: the same outcome.
        for (const RubiksCube444::Limits& limits : {RubiksCube444::Limits{}, parallel}) {
            RubiksCube444 cube(c.stickers, "URFDLB", limits);
            EXPECT_NO_THROW(cube.sanity_check()) << c.what;
            if (c.wrongColor)
                EXPECT_THROW(cube.solve(), ExceptionWrongColor) << c.what;
            else
                EXPECT_THROW(cube.solve(), ExceptionNotFound) << c.what;
            EXPECT_TRUE(cube.solution.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace cube
