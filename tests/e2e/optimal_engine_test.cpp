// "Optimal (slow)" on the manual road with the real engine behind the app's engine seam, on
// tables filled to five turns (a moment to build): the question names their size, the build
// writes them into the data folder, and the playback gets a shortest solution.
#include <vector>

#include "app/solve/optimal_engine.h"
#include "cube/notation.h"
#include "engines/optimal/optimal.h"
#include "optimal_fixture.h"

namespace {

using Optimal::Cubie;

// Whether some sequence of exactly `left` turns solves c.
bool AnySolution(const Cubie& c, int left, int last = -1) {
    if (left == 0) return c == Cubie{};
    for (int m = 0; m < Optimal::kMoves; m++)
        if (m / 3 != last && AnySolution(c * Optimal::move_cubes()[m], left - 1, m / 3))
            return true;
    return false;
}

int MoveNumber(const std::string& name) {
    for (int m = 0; m < Optimal::kMoves; m++)
        if (name == Optimal::move_name(m)) return m;
    ADD_FAILURE() << "not a face turn: " << name;
    return 0;
}

class OptimalRealEngine : public e2e::OptimalNotes {
  protected:
    void SetUp() override {
        OptimalNotes::SetUp();
        file_ = dir / "data" / "optimal-small.data";
        Optimal::use_tables({file_, Optimal::SliceKind::Places, 5});
    }
    void TearDown() override {
        OptimalNotes::TearDown();
        Optimal::use_tables({});
    }
    std::filesystem::path file_;
};

TEST_F(OptimalRealEngine, BuildsItsTablesAndPlaysAShortestSolution) {
    ASSERT_FALSE(app::OptimalEngine::Current().tablesReady());
    const std::string input = AskToSolve();
    ASSERT_TRUE(NoteShown());
    const uint64_t mb = Optimal::Tables::bytes_needed(Optimal::SliceKind::Places) >> 20;
    EXPECT_NE(Body().find("need " + std::to_string(mb) + " MB of tables"), std::string::npos)
        << Body();
    Key(platform::Key::Enter);
    ASSERT_TRUE(Until([&] {
        return L().screens().ScreenNode(app::ScreenId::Solve)->active_self();
    })) << Body();
    EXPECT_FALSE(NoteShown());
    EXPECT_TRUE(Road().last_optimal());
    EXPECT_TRUE(std::filesystem::exists(file_)) << "the tables were not kept";
    // The solution solves the cube, and no fewer turns do.
    const std::vector<std::string>& moves = Road().cubeSolution;
    cube::RubiksCube model(input, "URFDLB");
    for (const std::string& m : moves) model.rotate(m);
    EXPECT_TRUE(model.solved());
    Cubie start;
    for (auto m = moves.rbegin(); m != moves.rend(); ++m)
        start = start * Optimal::move_cubes()[MoveNumber(*m)].inverse();
    ASSERT_LE(moves.size(), 6u);
    for (int shorter = 0; shorter < static_cast<int>(moves.size()); shorter++)
        EXPECT_FALSE(AnySolution(start, shorter)) << shorter << " turns solve it";
}

}  // namespace
