// The playback screen on a painted 3x3x3 view: stepping, automatic play and pause, the speed
// types, the end of the solution with its spin, and a solution without moves.
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "app/solve/solve_road.h"
#include "app/util/solve_speed.h"
#include "platform/rotation.h"
#include "ui/panel_solve.h"
#include "ui/ui_kit.h"
#include "ui/view_check.h"
#include "ui_fixture.h"
#include "view/rotate_layers.h"

namespace {

class Playback : public e2e::AppTest {
  protected:
    // A scramble undone by `moves`, painted on a fresh view, then the playback screen shown.
    void Open(const std::vector<std::string>& moves, int speedType = 5) {
        ui::AppHarness& app = Build({});
        app.Step();  // start-up
        app.runtime().settings().set_int("SpeedType", speedType);
        app::GameLauncher& launcher = app.launcher();
        cube::RubiksCube model(uitest::SolvedInput(3), "URFDLB");
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            std::string inverse = *it;
            if (inverse.back() == '\'')
                inverse.pop_back();
            else if (inverse.back() != '2')
                inverse += "'";
            model.rotate(inverse);
        }
        scrambled = model.state;
        launcher.BuildCubeView(3);
        for (const auto& face : uitest::FacesOf(model)) launcher.solver()->DoColor(face);
        launcher.solveRoad.cubeSolution = moves;
        launcher.solveRoad.fullSolution =
            app::SolveRoad::StatesAlong(3, model.get_facelet_string(false), moves);
        launcher.ShowPanel("PanelSolve", true);
        panel = launcher.GetPanel("PanelSolve")->get_component<ui::PanelSolve>();
        app.Step();
    }
    bool Click(const std::string& name) {
        return platform::click_by_name(*harness->launcher().GetPanel("PanelSolve"), name);
    }
    bool Enabled(const std::string& name) {
        return harness->launcher()
            .GetPanel("PanelSolve")
            ->find(name)
            ->get_component<platform::Button>()
            ->interactable;
    }
    void UntilIdle() {
        ASSERT_TRUE(harness->StepUntil([&] { return !panel->MoveUnderWay(); }, 600));
    }
    bool ViewSolved() { return ui::CubeViewSolved(*harness->launcher().solverViewer.get(), 3); }

    std::string scrambled;
    ui::PanelSolve* panel = nullptr;
};

TEST_F(Playback, SpeedTypesSetTheLabelAndTheQuarterTurnTime) {
    struct Case {
        int type;
        const char* label;
        float time;
    };
    for (Case c : {Case{0, "0.5", 2.5f}, Case{1, "0.75", 2.0f}, Case{2, "1.0", 1.5f},
                   Case{3, "1.25", 1.0f}, Case{4, "1.5", 0.75f}, Case{5, "2.0", 0.5f}}) {
        Open({"R"}, c.type);
        EXPECT_EQ(panel->rotateLayer->rotateTime, c.time) << c.type;
        EXPECT_EQ(ui::TextOf(harness->launcher().GetPanel("PanelSolve")->find("SpeedLabel"))->text,
                  c.label);
    }
    // A stored value outside the table is kept and changes nothing else.
    Open({"R"}, 9);
    EXPECT_EQ(panel->rotateLayer->rotateTime, 1.0f);
    EXPECT_EQ(harness->runtime().settings().get_int("SpeedType"), 9);
}

TEST_F(Playback, NextAndPreviousStepOneMoveAtATimeAndIgnorePressesWhileTurning) {
    Open({"R", "U", "F'"});
    EXPECT_FALSE(Enabled("Button_Previous"));
    EXPECT_TRUE(Click("Button_Next"));
    // The move is queued but not yet taken by the engine: presses that reach the screen in
    // this gap change nothing.
    panel->OnClick("Button_Next");
    panel->OnClick("Button_Previous");
    panel->OnClick("Button_Play");
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_EQ(panel->rotateLayer->queue.size(), 1u);
    UntilIdle();
    EXPECT_TRUE(Enabled("Button_Previous"));
    // Back over the first move: its inverse plays and previous is disabled at its end.
    EXPECT_TRUE(Click("Button_Previous"));
    EXPECT_EQ(panel->stepIndex, 0);
    UntilIdle();
    EXPECT_FALSE(Enabled("Button_Previous"));
    EXPECT_TRUE(Enabled("Button_Next"));
    EXPECT_FALSE(ViewSolved());
}

TEST_F(Playback, PlayRunsToTheEndWhereTheCubeSpinsAndEndsSolved) {
    Open({"R", "U2", "F'", "L"});
    EXPECT_TRUE(Click("Button_Play"));
    ASSERT_TRUE(harness->StepUntil([&] { return panel->SpinRunning(); }, 2000));
    EXPECT_EQ(panel->stepIndex, 4);
    EXPECT_TRUE(ViewSolved());
    EXPECT_FALSE(Enabled("Button_Next"));
    EXPECT_FALSE(Enabled("Button_Play"));
    EXPECT_TRUE(harness->launcher().ScreenNamed("PanelError")->active_self());
    // A stray end callback does not run the end of the solution again.
    panel->OnCubeRotateEnd();
    int done = 0;
    for (const auto& line : log.lines()) done += line.text.find("solve_done") != std::string::npos;
    EXPECT_EQ(done, 1);
    // One degree per frame about the upward axis.
    platform::Node& view = *harness->launcher().solverViewer.get();
    const glm::quat before = view.local_rotation();
    harness->Step(10);
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * view.local_rotation()));
    EXPECT_NEAR(turned, 10.0f, 0.5f);
    EXPECT_TRUE(Click("Button_StopVictory"));
    EXPECT_FALSE(panel->SpinRunning());
    const glm::vec3 euler = view.local_euler();
    EXPECT_NEAR(glm::distance(platform::euler({0, -70, 0}) * glm::vec3(1, 0, 0),
                              view.local_rotation() * glm::vec3(1, 0, 0)),
                0.0f, 1e-4f)
        << euler.x << " " << euler.y << " " << euler.z;
    EXPECT_TRUE(ViewSolved());
}

TEST_F(Playback, PlayPressedAgainPausesAfterTheMoveUnderWay) {
    Open({"R", "U", "F'"});
    EXPECT_TRUE(Click("Button_Play"));
    harness->Step(3);
    EXPECT_TRUE(Click("Button_Play"));
    UntilIdle();
    harness->Step(30);
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_FALSE(panel->autoRotate);
    EXPECT_TRUE(Enabled("Button_Play"));
}

TEST_F(Playback, SolutionWithoutMovesLeavesEveryStepButtonDisabled) {
    Open({});
    for (const char* b : {"Button_Previous", "Button_Next", "Button_Play"})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_FALSE(Click("Button_Play"));
    EXPECT_FALSE(Click("Button_Next"));
    harness->Step(5);
    EXPECT_EQ(panel->stepIndex, 0);
    EXPECT_TRUE(panel->rotateLayer->queue.empty());
    EXPECT_EQ(panel->loopListData.size(), 1u);
}

TEST(SolveSpeed, IsKeptPositiveWhenWrittenAndWhenRead) {
    struct Case {
        float in, out;
    };
    platform::SettingsStore store(std::filesystem::temp_directory_path() / "cubewise_speed.json");
    for (Case c : {Case{0, app::kMinSolveSpeed}, Case{-3, app::kMinSolveSpeed},
                   Case{std::nanf(""), app::kDefaultSolveSpeed}, Case{1e9f, app::kMaxSolveSpeed},
                   Case{2, 2}}) {
        EXPECT_EQ(app::SetSolveSpeed(store, c.in), c.out);
        EXPECT_EQ(app::SolveSpeed(store), c.out);
        store.set_float("SolveSpeed", c.in);  // written by someone else, read back clamped
        EXPECT_EQ(app::SolveSpeed(store), c.out);
    }
    std::filesystem::remove(std::filesystem::temp_directory_path() / "cubewise_speed.json");
}

}  // namespace
