/*
 * Puts the playback screen up straight from a move list, with no scan or solver run: the cube is
 * derived from the moves, painted on the view, and the moves are stored as its solution. Open
 * comes before the other helpers, which work on the app and panel it sets up.
 */
#pragma once
// The playback screen on a painted 3x3x3 view, for the tests that drive it.
#include <string>
#include <vector>

#include "app/solve/solve_road.h"
#include "platform/widgets.h"
#include "ui/panel_solve.h"
#include "ui/view_check.h"
#include "ui_fixture.h"
#include "view/rotate_layers.h"

namespace {

class Playback : public e2e::AppTest {
  protected:
    // A scramble undone by `moves`, painted on a fresh view, then the playback screen shown;
    // on a screen of `screen` pixels when given.
    void Open(const std::vector<std::string>& moves, int speedType = 5,
              ui::AppHarnessOptions options = {}, glm::ivec2 screen = {0, 0}) {
        ui::AppHarness& app = Build(std::move(options));
        // The default of zero keeps the harness's own size.
        if (screen.x > 0) app.runtime().input().set_screen_size(screen.x, screen.y);
        app.Step();  // start-up
        app.runtime().settings().set_int("SpeedType", speedType);
        app::GameLauncher& launcher = app.launcher();
        cube::RubiksCube model(cube::solved_state(3), "URFDLB");
        // For R, U this is the solved cube turned U' then R', so that playing R, U solves it.
        uitest::TurnBack(model, moves);
        scrambled = model.state;
        launcher.faces().BuildCubeView(3);
        for (const auto& face : uitest::FacesOf(model)) launcher.faces().cubeView()->DoColor(face);
        launcher.faces().TestRoad().cubeSolution = moves;
        // The first state is the scrambled cube, which the tests look for in the copied text.
        launcher.faces().TestRoad().fullSolution =
            app::SolveRoad::StatesAlong(3, model.get_facelet_string(false), moves);
        launcher.screens().ShowPanel(app::ScreenId::Solve, true);
        panel =
            launcher.screens().ScreenNode(app::ScreenId::Solve)->get_component<ui::PanelSolve>();
        app.Step();
    }
    bool Click(const std::string& name) {
        return platform::click_by_name(
            *harness->launcher().screens().ScreenNode(app::ScreenId::Solve), name);
    }
    bool Enabled(const std::string& name) {
        return harness->launcher()
            .screens()
            .ScreenNode(app::ScreenId::Solve)
            ->find(name)
            ->get_component<platform::Button>()
            ->interactable;
    }
    // A timeout after 600 frames fails the test but returns only from this helper, so the caller's
    // next lines still run.
    void UntilIdle() {
        ASSERT_TRUE(harness->StepUntil([&] { return !panel->MoveUnderWay(); }, 600));
    }
    bool ViewSolved() { return ui::CubeViewSolved(*harness->launcher().faces().CubeViewNode(), 3); }

    std::string scrambled;
    ui::PanelSolve* panel = nullptr;
};

}  // namespace
