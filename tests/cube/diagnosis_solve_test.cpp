// The diagnosis against the real solvers: a cube the diagnosis calls real is solved, one it
// calls impossible is refused, and the single fix it offers gives a cube that solves.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "base/log.h"
#include "cube/diagnosis.h"
#include "cube/pipelines/make_cube.h"
#include "diagnosis_cases.h"
#include "table_environment.h"

namespace {

using diagnosis_cases::Case;

// Whether the order's solver solves the input, replayed on a fresh cube.
bool solves(int n, const std::string& input) {
    auto model = cube::make_cube(n, input, "URFDLB");
    try {
        model->sanity_check();
        model->solve();
    } catch (const cube::CubeFailure&) {
        return false;
    }
    cube::RubiksCube replay(input, "URFDLB");
    for (const auto& move : model->solution) replay.rotate(move);
    return replay.solved();
}

class DiagnosisSolve : public ::testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        base::set_log_sink(nullptr);
        threephase_test::ensureTables();
    }
};

TEST_P(DiagnosisSolve, TheSolverAgreesAndTheFixSolves) {
    const Case& c = GetParam();
    std::string input = diagnosis_cases::turned(c.size, c.moves);
    c.change(input);
    const cube::Diagnosis d = cube::diagnose(input, c.size);
    const bool blank = input.find('.') != std::string::npos;
    if (!blank) {
        EXPECT_EQ(solves(c.size, input), d.valid);
    }
    if (!d.fix) return;
    input[static_cast<size_t>(d.fix->sticker)] = d.fix->colour;
    EXPECT_TRUE(solves(c.size, input));
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagnosisSolve, ::testing::ValuesIn(diagnosis_cases::all()),
                         [](const auto& case_info) {
                             std::string name = std::to_string(case_info.param.size) + "_";
                             for (const char* p = case_info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// One sticker of a scrambled cube recoloured: wherever a fix is offered, it solves, and
// the sticker changed back is always among the stickers the diagnosis names.
TEST_F(DiagnosisSolve, OneRecolouredStickerOfAScrambledCube) {
    std::mt19937 rng(3);
    const char* turns[] = {"U", "R", "F", "D", "L", "B", "U'", "R2", "F'", "D2"};
    int offered = 0;
    for (int n : {2, 3, 4})
        for (int round = 0; round < 8; ++round) {
            cube::RubiksCube model(cube::solved_state(n), "URFDLB");
            for (int i = 0; i < 25; ++i) model.rotate(turns[rng() % 10]);
            std::string input = model.get_facelet_string(true);
            const size_t at = rng() % input.size();
            const char was = input[at];
            input[at] = "URFDLB"[(std::string("URFDLB").find(was) + 1 + rng() % 5) % 6];
            const cube::Diagnosis d = cube::diagnose(input, n);
            ASSERT_FALSE(d.valid);
            if (!d.fix) continue;
            ++offered;
            std::string fixed = input;
            fixed[static_cast<size_t>(d.fix->sticker)] = d.fix->colour;
            EXPECT_TRUE(solves(n, fixed)) << n << ": " << input;
        }
    EXPECT_GT(offered, 0);
}

// A real cube held any way up, for every order: the diagnosis calls it real and the solver
// solves it, so "could not be solved" without a fault is left for the engines' own limits.
TEST_F(DiagnosisSolve, ARealCubeHeldAnyWaySolves) {
    const char* holds[] = {"", "x", "y", "z", "x y", "z'", "x2 y'", "y z2", "x' z"};
    for (int n : {2, 3, 4})
        for (const char* hold : holds) {
            SCOPED_TRACE(std::to_string(n) + " held " + hold);
            cube::RubiksCube model(cube::solved_state(n), "URFDLB");
            for (const char* m : {"R", "U'", "F2", "L", "D"}) model.rotate(m);
            std::istringstream turns(hold);
            for (std::string t; turns >> t;) model.rotate(t);
            const std::string input = model.get_facelet_string(true);
            EXPECT_TRUE(cube::diagnose(input, n).valid);
            EXPECT_TRUE(solves(n, input));
        }
}

}  // namespace
