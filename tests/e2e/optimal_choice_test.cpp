// "Optimal (slow)" on the manual road, with a stand-in engine through the app's engine seam
// (the real tables are far too large for a test; optimal_engine_test.cpp runs the real engine
// on small ones): the app asks before building the tables, naming their size, shows the
// build's and the search's progress, cancels the build or the search back to the cube at
// once, says so plainly when the tables cannot be had, and plays a solution it calls optimal.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/solve/optimal_engine.h"
#include "cube/exceptions.h"
#include "optimal_fixture.h"
#include "ui/optimal_note.h"
#include "ui/screen.h"
#include "ui/solve_request.h"
#include "ui/ui_kit.h"

namespace {

// Waits on the worker thread until the test lets it go on, or the work is cancelled.
bool WaitForGo(std::atomic<bool>& go, std::atomic<bool>& cancel) {
    while (!go && !cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !cancel;
}

class OptimalChoice : public e2e::OptimalNotes {
  protected:
    void SetUp() override {
        OptimalNotes::SetUp();
        saved_ = app::OptimalEngine::Current();
        app::OptimalEngine& engine = app::OptimalEngine::Current();
        engine.tablesReady = [this] { return tablesReady_.load(); };
        engine.tableBytes = [] { return uint64_t{1800} << 20; };
        engine.prepareTables = [this](const cube::TableProgress& progress,
                                      std::atomic<bool>& cancel) {
            progress("corners", 0.5);
            if (!memory_.empty()) throw std::runtime_error(memory_);
            if (!WaitForGo(tablesGo_, cancel)) {
                buildCancelled_ = true;
                throw std::runtime_error("the build was cancelled");
            }
            tablesReady_ = true;
        };
        // Stands in for the optimal search: a real solution by the first engine, once let go.
        engine.solve = [this](const std::string& input, std::atomic<bool>& cancel,
                              const std::function<void(int)>& onDepth) {
            searches_++;
            onDepth(17);
            cube::SolveResult out;
            if (!WaitForGo(searchGo_, cancel)) {
                sawCancel_ = true;
                out.status = cube::SolveStatus::NoSolution;
                out.message = "the search was stopped";
                return out;
            }
            return cube::solve_state(3, input);
        };
    }
    void TearDown() override {
        searchGo_ = tablesGo_ = true;  // no worker waits past the test
        OptimalNotes::TearDown();
        app::OptimalEngine::Current() = saved_;
    }
    app::OptimalEngine saved_;
    std::atomic<bool> tablesReady_{false}, tablesGo_{false}, searchGo_{false};
    std::atomic<bool> sawCancel_{false}, buildCancelled_{false};
    std::atomic<int> searches_{0};
    std::string memory_;
};

TEST_F(OptimalChoice, AsksBuildsTheTablesSearchesAndPlaysASolutionCalledOptimal) {
    const std::string input = AskToSolve();
    ASSERT_TRUE(NoteShown());
    EXPECT_NE(Body().find("Build them now?"), std::string::npos) << Body();
    EXPECT_NE(Body().find("need 1.8 GB of tables"), std::string::npos) << Body();
    EXPECT_TRUE(Shows(ui::OptimalNotePart::kGo));
    EXPECT_EQ(searches_, 0) << "searched before the tables were there";
    // Enter answers the question: the build shows how far it has come.
    Key(platform::Key::Enter);
    EXPECT_TRUE(Until([&] { return Body() == "Building the tables: corners 50%"; })) << Body();
    EXPECT_FALSE(Shows(ui::OptimalNotePart::kGo));
    tablesGo_ = true;
    ASSERT_TRUE(Until([&] { return searches_ == 1; }));
    // The search shows the length it is searching and the seconds it has taken so far.
    harness->Step(45);
    EXPECT_NE(Body().find("Searching for the shortest solution: 17 moves, "), std::string::npos)
        << Body();
    EXPECT_EQ(Body().find(", 0 s"), std::string::npos) << Body();
    searchGo_ = true;
    ASSERT_TRUE(
        Until([&] { return L().screens().ScreenNode(app::ScreenId::Solve)->active_self(); }));
    EXPECT_FALSE(NoteShown());
    EXPECT_TRUE(Road().last_optimal());
    // The playback says so.
    platform::Node* toast = L().screens().ScreenNode(app::ScreenId::Solve)->find("Toast");
    ASSERT_TRUE(toast && toast->active_self());
    platform::Text* said = ui::TextOf(toast->find("Label"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text, "Optimal: no solution is shorter than these " +
                              std::to_string(Road().cubeSolution.size()) + " moves.");
    cube::RubiksCube model(input, "URFDLB");
    for (const std::string& m : Road().cubeSolution) model.rotate(m);
    EXPECT_TRUE(model.solved());
}

TEST_F(OptimalChoice, CancelDuringTheSearchReturnsToTheCubeAtOnce) {
    tablesReady_ = true;
    AskToSolve();
    ASSERT_TRUE(Until([&] { return searches_ == 1; }));
    ASSERT_TRUE(NoteShown());
    EXPECT_FALSE(Shows(ui::OptimalNotePart::kGo)) << "nothing to ask: the tables are there";
    Key(platform::Key::Escape);  // Esc is the note's Cancel, not the screen's Back
    EXPECT_FALSE(NoteShown());
    EXPECT_TRUE(sawCancel_) << "the search was not told to stop";
    EXPECT_TRUE(Manual().active_in_scene());
    EXPECT_FALSE(ErrorNode().active_self()) << "a cancel is no failure";
    EXPECT_FALSE(L().screens().ScreenNode(app::ScreenId::Solve)->active_self());
    auto* next = Manual().find(ui::SharedButton::kNext)->get_component<platform::Button>();
    EXPECT_TRUE(next->interactable) << "the cube cannot be solved again";
    // Asked again, it searches again.
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    EXPECT_TRUE(Until([&] { return searches_ == 2; }));
}

// Cancel during the table build returns to the cube at once and stops the build: nothing is
// kept, so the next solve asks again.
TEST_F(OptimalChoice, CancelDuringTheTableBuildStopsIt) {
    AskToSolve();
    ASSERT_TRUE(NoteShown());
    EXPECT_TRUE(platform::click_by_name(*Note(), ui::OptimalNotePart::kGo));
    ASSERT_TRUE(Until([&] { return Body() == "Building the tables: corners 50%"; })) << Body();
    Key(platform::Key::Escape);
    EXPECT_FALSE(NoteShown());
    EXPECT_TRUE(Manual().active_in_scene());
    ASSERT_TRUE(Until([&] { return buildCancelled_.load(); })) << "the build was not stopped";
    harness->Step(3);
    EXPECT_FALSE(tablesReady_);
    EXPECT_FALSE(ErrorNode().active_self()) << "a cancel is no failure";
    EXPECT_EQ(searches_, 0) << "the cancelled solve went on";
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    harness->Step(2);
    ASSERT_TRUE(NoteShown());
    EXPECT_TRUE(Shows(ui::OptimalNotePart::kGo)) << "the next solve did not ask again";
}

TEST_F(OptimalChoice, TablesThatCannotBeHadAreRefusedPlainly) {
    memory_ = "not enough memory: 4.1 GB needed, 1.0 GB available";
    AskToSolve();
    ASSERT_TRUE(NoteShown());
    EXPECT_TRUE(platform::click_by_name(*Note(), ui::OptimalNotePart::kGo));
    ASSERT_TRUE(Until([&] { return Body().find("cannot be built") != std::string::npos; }))
        << Body();
    EXPECT_NE(Body().find(memory_), std::string::npos) << Body();
    EXPECT_EQ(searches_, 0);
    EXPECT_TRUE(platform::click_by_name(*Note(), ui::OptimalNotePart::kCancel));
    EXPECT_FALSE(NoteShown());
    harness->Step(5);
    EXPECT_FALSE(ErrorNode().active_self());
    EXPECT_FALSE(L().screens().ScreenNode(app::ScreenId::Solve)->active_self());
}

}  // namespace
