// The playback screen on a painted 3x3x3 view: stepping, automatic play and pause, the speed
// types, the end of the solution with its spin, and a solution without moves.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/gtx/quaternion.hpp>

#include "app/solve/solve_road.h"
#include "app/util/solve_speed.h"
#include "platform/layout.h"
#include "platform/rect_transform.h"
#include "platform/rotation.h"
#include "playback_fixture.h"
#include "ui/input_router.h"
#include "ui/panel_solve.h"
#include "ui/screen.h"
#include "ui/step_cell.h"
#include "ui/ui_kit.h"
#include "ui/view_check.h"
#include "view/rotate_layers.h"

namespace {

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
        // The value shows once, on the speed button.
        const std::string label = ui::ButtonLabel(*harness->launcher()
                                                       .screens()
                                                       .ScreenNode(app::ScreenId::Solve)
                                                       ->find(ui::SolveButton::kSpeed))
                                      ->text;
        EXPECT_NE(label.find(std::string(" ") + c.label + "x"), std::string::npos) << label;
        EXPECT_EQ(
            harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find("SpeedLabel"),
            nullptr);
    }
    // A stored value outside the table is kept and changes nothing else.
    Open({"R"}, 9);
    EXPECT_EQ(panel->rotateLayer->rotateTime, 1.0f);
    EXPECT_EQ(harness->runtime().settings().get_int("SpeedType"), 9);
}

TEST_F(Playback, NextAndPreviousStepOneMoveAtATimeAndIgnorePressesWhileTurning) {
    Open({"R", "U", "F'"});
    EXPECT_FALSE(Enabled(ui::SharedButton::kPrevious));
    EXPECT_TRUE(Click(ui::SharedButton::kNext));
    // The move is queued but not yet taken by the engine: presses that reach the screen in
    // this gap change nothing.
    panel->OnClick(ui::SharedButton::kNext);
    panel->OnClick(ui::SharedButton::kPrevious);
    panel->OnClick(ui::SharedButton::kPlay);
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_EQ(panel->rotateLayer->queue.size(), 1u);
    UntilIdle();
    EXPECT_TRUE(Enabled(ui::SharedButton::kPrevious));
    // Back over the first move: its inverse plays and previous is disabled at its end.
    EXPECT_TRUE(Click(ui::SharedButton::kPrevious));
    EXPECT_EQ(panel->stepIndex, 0);
    UntilIdle();
    EXPECT_FALSE(Enabled(ui::SharedButton::kPrevious));
    EXPECT_TRUE(Enabled(ui::SharedButton::kNext));
    EXPECT_FALSE(ViewSolved());
}

TEST_F(Playback, PlayRunsToTheEndWhereTheCubeSpinsAndEndsSolved) {
    Open({"R", "U2", "F'", "L"});
    const glm::quat start = harness->launcher().faces().CubeViewNode()->local_rotation();
    EXPECT_TRUE(Click(ui::SharedButton::kPlay));
    ASSERT_TRUE(harness->StepUntil([&] { return panel->SpinRunning(); }, 2000));
    EXPECT_EQ(panel->stepIndex, 4);
    EXPECT_TRUE(ViewSolved());
    EXPECT_FALSE(Enabled(ui::SharedButton::kNext));
    EXPECT_FALSE(Enabled(ui::SharedButton::kPlay));
    EXPECT_TRUE(harness->launcher().screens().ScreenNode(app::ScreenId::Error)->active_self());
    // A stray end callback does not run the end of the solution again.
    panel->OnCubeRotateEnd();
    int done = 0;
    for (const auto& line : log.lines()) done += line.text.find("solve_done") != std::string::npos;
    EXPECT_EQ(done, 1);
    // One degree per frame about the upward axis.
    platform::Node& view = *harness->launcher().faces().CubeViewNode();
    const glm::quat before = view.local_rotation();
    harness->Step(10);
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * view.local_rotation()));
    EXPECT_NEAR(turned, 10.0f, 0.5f);
    EXPECT_TRUE(Click(ui::SolveButton::kStopVictory));
    EXPECT_FALSE(panel->SpinRunning());
    EXPECT_NEAR(glm::angle(glm::inverse(start) * view.local_rotation()), 0.0f, 1e-4f)
        << "stopped, the spin leaves the cube at its angle before";
    EXPECT_TRUE(ViewSolved());
}

// However the spin ends (run to its end, or cut short by stepping back or by Stop), the cube
// is back at the angle it had before.
TEST_F(Playback, TheClosingSpinLeavesTheCubeAtItsAngleBefore) {
    const struct {
        const char* how;
        const char* button;  // null: the spin runs to its end
        int frames;          // into the spin
    } ends[] = {{"to its end", nullptr, 400},
                {"stepped back", ui::SharedButton::kPrevious, 37},
                {"stopped", ui::SolveButton::kStopVictory, 123}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.how);
        Open({"R", "U"});
        platform::Node& view = *harness->launcher().faces().CubeViewNode();
        // A user's own angle, away from the one the cube view starts at.
        view.rotate_around(view.world_position(), {1, 0, 0}, 17.0f);
        const glm::quat start = view.local_rotation();
        ASSERT_TRUE(panel->JumpTo(2));
        ASSERT_TRUE(harness->StepUntil([&] { return panel->SpinRunning(); }, 600));
        harness->Step(e.frames);
        if (e.button) {
            ASSERT_TRUE(panel->SpinRunning());
            EXPECT_TRUE(Click(e.button));
            harness->Step(2);
        }
        EXPECT_FALSE(panel->SpinRunning());
        // Stepping back turns a layer, not the cube as a whole.
        ASSERT_TRUE(harness->StepUntil([&] { return !panel->MoveUnderWay(); }, 600));
        EXPECT_NEAR(glm::angle(glm::inverse(start) * view.local_rotation()), 0.0f, 1e-4f);
    }
}

TEST_F(Playback, PlayPressedAgainPausesAfterTheMoveUnderWay) {
    Open({"R", "U", "F'"});
    EXPECT_TRUE(Click(ui::SharedButton::kPlay));
    harness->Step(3);
    EXPECT_TRUE(Click(ui::SharedButton::kPlay));
    UntilIdle();
    harness->Step(30);
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_FALSE(panel->autoRotate);
    EXPECT_TRUE(Enabled(ui::SharedButton::kPlay));
}

TEST_F(Playback, SolutionWithoutMovesLeavesEveryStepButtonDisabled) {
    Open({});
    for (const char* b :
         {ui::SharedButton::kPrevious, ui::SharedButton::kNext, ui::SharedButton::kPlay})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_FALSE(Click(ui::SharedButton::kPlay));
    EXPECT_FALSE(Click(ui::SharedButton::kNext));
    harness->Step(5);
    EXPECT_EQ(panel->stepIndex, 0);
    EXPECT_TRUE(panel->rotateLayer->queue.empty());
    EXPECT_EQ(panel->loopListData.size(), 1u);
}

// Keys reach the playback through the runtime's event queue, as the window backend puts them.
class PlaybackKeys : public Playback {
  protected:
    void Press(platform::Key key, platform::KeyMods mods = {}) {
        harness->runtime().input().key_down(key, mods);
        harness->Step();
    }
    std::string Header() {
        return ui::TextOf(harness->launcher()
                              .screens()
                              .ScreenNode(app::ScreenId::Solve)
                              ->find("resultText")
                              ->find_child("Label"))
            ->text;
    }
};

TEST_F(Playback, TheSpeedMenuMarksTheChosenSpeedAndItsSliderHasAHandleAtTheValue) {
    Open({"R"}, 3);
    app::SetSolveSpeed(harness->runtime().settings(), 2.0f);
    panel->node().set_active(false);
    panel->node().set_active(true);
    EXPECT_TRUE(Click(ui::SolveButton::kSpeed));
    harness->Step();
    platform::Node& menu = *panel->node().find("SpeedMenu");
    ASSERT_TRUE(menu.active_in_scene());
    // The chosen speed's mark is a bar under its label, not a box over it.
    platform::Node& mark = *menu.find("Toggle_125")->find_child("Checkmark");
    EXPECT_TRUE(mark.active_self());
    const glm::ivec2 screen = harness->runtime().input().screen_size();
    const platform::Rect markRect = *platform::canvas_rect(mark, screen);
    const platform::Rect label =
        *platform::canvas_rect(*menu.find("Toggle_125")->find_child("Label"), screen);
    EXPECT_LT(markRect.size.y, 20);
    EXPECT_LT(markRect.max().y, label.center().y - 22);  // under a 44-unit line of text
    const platform::Rect bar = *platform::canvas_rect(*menu.find("Slider_Speed"), screen);
    const platform::Rect handle =
        *platform::canvas_rect(*menu.find("Slider_Speed")->find_child("Handle"), screen);
    const float f = (2.0f - app::kMinSolveSpeed) / (app::kMaxSolveSpeed - app::kMinSolveSpeed);
    EXPECT_NEAR(handle.center().x, bar.min.x + f * bar.size.x, 1.0f);
}

TEST_F(PlaybackKeys, ArrowsHomeEndAndSpaceStepJumpAndPlay) {
    using platform::Key;
    Open({"R", "U2", "F'", "L"});
    EXPECT_EQ(Header(), "Step 0 of 4");
    Press(Key::Right);
    EXPECT_EQ(panel->stepIndex, 1);
    UntilIdle();
    EXPECT_EQ(Header(), "Step 1 of 4");
    Press(Key::Left);
    EXPECT_EQ(panel->stepIndex, 0);
    UntilIdle();
    // End plays every move at once; the chosen speed comes back afterwards.
    const float time = panel->rotateLayer->rotateTime;
    Press(Key::End);
    EXPECT_EQ(panel->stepIndex, 4);
    UntilIdle();
    EXPECT_TRUE(ViewSolved());
    EXPECT_EQ(panel->rotateLayer->rotateTime, time);
    EXPECT_EQ(Header(), "Step 4 of 4");
    Press(Key::Home);
    UntilIdle();
    EXPECT_EQ(panel->stepIndex, 0);
    EXPECT_FALSE(ViewSolved());
    // Space plays, and pauses after the move under way.
    Press(Key::Space);
    EXPECT_TRUE(panel->autoRotate);
    Press(Key::Space);
    EXPECT_FALSE(panel->autoRotate);
    UntilIdle();
    EXPECT_EQ(panel->stepIndex, 1);
    // Keys while a move turns change nothing.
    Press(Key::Right);
    Press(Key::End);
    EXPECT_EQ(panel->stepIndex, 2);
    UntilIdle();
    for (int i = 0; i < 2; ++i) {
        Press(Key::Right);
        UntilIdle();
    }
    EXPECT_EQ(panel->stepIndex, 4);
    EXPECT_TRUE(ViewSolved());
}

TEST_F(PlaybackKeys, ClickOnAStepJumpsThereAndTheCubeShowsItsState) {
    Open({"R", "U2", "F'", "L"});
    platform::Node* target = nullptr;
    for (platform::Node* cell : panel->CellsInUse())
        if (cell->get_component<ui::StepCell>()->index == 3) target = cell;
    if (!target) {  // the list shows the present step: scroll to the fourth by the wheel
        ui::ScrollByWheel(*panel->node().find("StepList")->get_component<platform::ScrollList>(),
                          -3);
        harness->Step();
        for (platform::Node* cell : panel->CellsInUse())
            if (cell->get_component<ui::StepCell>()->index == 3) target = cell;
    }
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->get_component<platform::Button>()->click());
    UntilIdle();
    EXPECT_EQ(panel->stepIndex, 3);
    EXPECT_FALSE(ViewSolved());
    EXPECT_TRUE(
        Click(ui::SharedButton::kNext));  // the last move finishes the cube: the state was right
    UntilIdle();
    EXPECT_TRUE(ViewSolved());
}

TEST_F(PlaybackKeys, CtrlCAndShareCopyTheSolutionAndSaySo) {
    Open({"R", "U2", "F'"});
    Press(platform::Key::C, {.ctrl = true});
    ASSERT_EQ(recorded->shared.size(), 1u);
    EXPECT_NE(recorded->shared[0].find("R U2 F'"), std::string::npos) << recorded->shared[0];
    const std::string cube = harness->launcher().faces().TestRoad().fullSolution.front();
    EXPECT_NE(recorded->shared[0].find("Cube: " + cube), std::string::npos) << recorded->shared[0];
    platform::Node* toast =
        harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find("Toast");
    ASSERT_TRUE(toast->active_in_scene());
    EXPECT_EQ(ui::TextOf(toast->find_child("Label"))->text, "Solution copied to the clipboard");
    EXPECT_TRUE(Click(ui::SharedButton::kShare));
    EXPECT_EQ(recorded->shared.size(), 2u);
    EXPECT_TRUE(recorded->opened.empty());  // no store page
    harness->Step(100);
    EXPECT_FALSE(toast->active_in_scene());
    // C without Ctrl copies nothing.
    Press(platform::Key::C);
    EXPECT_EQ(recorded->shared.size(), 2u);
}

TEST_F(PlaybackKeys, CtrlSAndSaveWriteTheSolutionToAFileBesideTheCopy) {
    const std::filesystem::path docs = dir / "docs";
    setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
    Open({"R", "U2", "F'"});
    Press(platform::Key::S, {.ctrl = true});
    unsetenv("XDG_DOCUMENTS_DIR");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(docs)) files.push_back(entry);
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string cube = harness->launcher().faces().TestRoad().fullSolution.front();
    EXPECT_NE(text.str().find("Moves (3): R U2 F'\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Cube (3x3x3): " + cube + "\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Date: 20"), std::string::npos) << text.str();
    platform::Node* toast =
        harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find("Toast");
    EXPECT_EQ(ui::TextOf(toast->find_child("Label"))->text, "Solution saved: " + files[0].string());
    // The button beside the copy does the same; a folder that cannot be made is said so.
    setenv("XDG_DOCUMENTS_DIR", (files[0] / "sub").c_str(), 1);
    EXPECT_TRUE(Click(ui::SolveButton::kSave));
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(
        ui::TextOf(toast->find_child("Label"))->text.rfind("The solution could not be saved: ", 0),
        0u);
}

TEST_F(PlaybackKeys, EscapeGoesBackAndF1OpensTheHelp) {
    Open({"R"});
    Press(platform::Key::F1);
    ASSERT_TRUE(harness->launcher().screens().ScreenNode(app::ScreenId::Help)->active_in_scene());
    // Keys do not reach the playback under the help; Esc closes the help.
    Press(platform::Key::Right);
    EXPECT_EQ(panel->stepIndex, 0);
    Press(platform::Key::Escape);
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return !harness->launcher()
                        .screens()
                        .ScreenNode(app::ScreenId::Help)
                        ->active_in_scene();
        },
        100));
    Press(platform::Key::Escape);
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return harness->launcher().screens().ScreenNode(app::ScreenId::Main)->active_in_scene();
        },
        300));
    EXPECT_FALSE(harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->active_in_scene());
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
