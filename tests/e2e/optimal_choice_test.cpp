// "Optimal (slow)" on the manual road, with a stand-in engine through the app's engine seam
// (the real tables are far too large for a test): the app asks before building the tables,
// shows the build's and the search's progress, cancels back to the cube at once, says so
// plainly when the tables cannot be had, and plays a solution it calls optimal.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/solve/optimal_engine.h"
#include "cube/exceptions.h"
#include "mistakes_fixture.h"
#include "ui/optimal_note.h"
#include "ui/screen.h"
#include "ui/solve_request.h"
#include "ui/ui_kit.h"

namespace {

using e2e::Mistakes;

// Waits on the worker thread until the test lets it go on, or the work is cancelled.
bool WaitForGo(std::atomic<bool>& go, std::atomic<bool>& cancel) {
    while (!go && !cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !cancel;
}

class OptimalChoice : public Mistakes {
  protected:
    void SetUp() override {
        Mistakes::SetUp();
        saved_ = app::OptimalEngine::Current();
        app::OptimalEngine& engine = app::OptimalEngine::Current();
        engine.tablesReady = [this] { return tablesReady_.load(); };
        engine.prepareTables = [this](const cube::TableProgress& progress) {
            progress("corners", 0.5);
            if (!memory_.empty()) throw std::runtime_error(memory_);
            std::atomic<bool> never{false};
            WaitForGo(tablesGo_, never);
            tablesReady_ = true;
        };
        // Stands in for the optimal search: a real solution by the first engine, once let go.
        engine.solve = [this](const std::string& input, std::atomic<bool>& cancel) {
            searches_++;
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
        Mistakes::TearDown();
        app::OptimalEngine::Current() = saved_;
    }
    // The manual screen with a turned cube entered and "Optimal (slow)" on; solve pressed.
    std::string AskToSolve() {
        OpenManual(3);
        harness->launcher().preferences().SetOptimalSolutions(true);
        const std::string input = diagnosis_cases::turned(3, "R U F' L2 D B'");
        Fill(input);
        ManualPanel().SetNextText(false);
        EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
        harness->Step(2);
        return input;
    }
    platform::Node* Note() { return Manual().find_child(ui::OptimalNotePart::kNote); }
    bool NoteShown() { return Note() && Note()->active_self(); }
    std::string Body() { return ui::TextOf(Note()->find(ui::OptimalNotePart::kBody))->text; }
    bool Shows(const char* button) {
        platform::Node* b = Note()->find(button);
        return b && b->active_self();
    }
    void Key(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step(2);
    }
    // Frames until `done`, a little wall-clock time each: the worker thread runs meanwhile.
    bool Until(const std::function<bool()>& done) {
        return harness->StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            5000);
    }

    app::OptimalEngine saved_;
    std::atomic<bool> tablesReady_{false}, tablesGo_{false}, searchGo_{false};
    std::atomic<bool> sawCancel_{false};
    std::atomic<int> searches_{0};
    std::string memory_;
};

TEST_F(OptimalChoice, AsksBuildsTheTablesSearchesAndPlaysASolutionCalledOptimal) {
    const std::string input = AskToSolve();
    ASSERT_TRUE(NoteShown());
    EXPECT_NE(Body().find("Build them now?"), std::string::npos) << Body();
    EXPECT_TRUE(Shows(ui::OptimalNotePart::kGo));
    EXPECT_EQ(searches_, 0) << "searched before the tables were there";
    // Enter answers the question: the build shows how far it has come.
    Key(platform::Key::Enter);
    EXPECT_TRUE(Until([&] { return Body() == "Building the tables: corners 50%"; })) << Body();
    EXPECT_FALSE(Shows(ui::OptimalNotePart::kGo));
    tablesGo_ = true;
    ASSERT_TRUE(Until([&] { return searches_ == 1; }));
    // The search shows the seconds it has taken so far.
    harness->Step(45);
    EXPECT_NE(Body().find("Searching for the shortest solution: "), std::string::npos);
    EXPECT_EQ(Body().find(": 0 s"), std::string::npos) << Body();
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

// A table build cannot be stopped: Cancel returns to the cube at once while the build goes
// on unseen, and the next solve finds the tables ready and searches without asking.
TEST_F(OptimalChoice, CancelDuringTheTableBuildReturnsAtOnceAndTheBuildGoesOn) {
    AskToSolve();
    ASSERT_TRUE(NoteShown());
    EXPECT_TRUE(platform::click_by_name(*Note(), ui::OptimalNotePart::kGo));
    ASSERT_TRUE(Until([&] { return Body() == "Building the tables: corners 50%"; })) << Body();
    Key(platform::Key::Escape);
    EXPECT_FALSE(NoteShown());
    EXPECT_FALSE(tablesReady_) << "the cancel waited for the build";
    tablesGo_ = true;
    ASSERT_TRUE(Until([&] { return tablesReady_.load(); }));
    harness->Step(3);
    EXPECT_EQ(searches_, 0) << "the cancelled solve went on";
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    ASSERT_TRUE(Until([&] { return searches_ == 1; }));
    EXPECT_FALSE(Shows(ui::OptimalNotePart::kGo)) << "asked again for tables already there";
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
