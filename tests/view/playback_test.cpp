// A solution from the solve road, played move by move on the view, solves the view.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/solve/solve_road.h"
#include "cube/pipelines/make_cube.h"
#include "cube/pipelines/solve_outcome.h"
#include "view_rig.h"

namespace {

using viewtest::ViewRig;

// Scrambles a model with 25 random face turns, has the solve road solve its facelet string, and
// plays the solution on a view painted with the same scramble. Orders without a solver in the
// build are skipped.
class Playback : public ::testing::TestWithParam<int> {};

TEST_P(Playback, SolutionFromTheSolveRoadLeavesEveryFaceOneColour) {
    const int n = GetParam();
    if (!cube::solver_available(n)) GTEST_SKIP() << "no solver of order " << n << " in this build";
    cube::RubiksCube scrambled(cube::solved_state(n), "URFDLB");
    // A fixed seed for each order gives the same scramble on each run.
    std::mt19937 rng(static_cast<unsigned>(7 * n));
    const char* faces[] = {"U", "D", "F", "B", "L", "R"};
    const char* turns[] = {"", "'", "2"};
    for (int i = 0; i < 25; ++i) scrambled.rotate(std::string(faces[rng() % 6]) + turns[rng() % 3]);
    const std::string input = scrambled.get_facelet_string(true);
    const cube::SolveResult solved = cube::solve_state(n, input);
    ASSERT_EQ(solved.status, cube::SolveStatus::Solved) << solved.message;
    ASSERT_FALSE(solved.cube->solution.empty());

    ViewRig rig(n);
    rig.Paint(scrambled);
    rig.engine().rotateTime = 0.05f;
    int ends = 0;
    rig.engine().rotateEnd = [&] { ++ends; };
    // As the playback does: the next move goes in once the previous one has ended.
    for (const std::string& move : solved.cube->solution) {
        const int before = ends;
        rig.Play({move});
        // Exactly one end per move also shows that each solution move turns a single pivot, since
        // a turn of several layers reports one end for each layer.
        EXPECT_EQ(ends, before + 1) << move;
    }
    const std::string shown = rig.Read();
    const std::size_t s = static_cast<std::size_t>(n * n);
    // Each side is compared with its own first sticker, so the check does not depend on which
    // colour ends up on which side.
    for (std::size_t side = 0; side < 6; ++side)
        EXPECT_EQ(shown.substr(side * s, s), std::string(s, shown[side * s])) << "side " << side;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Playback, ::testing::Values(2, 3));

}  // namespace
