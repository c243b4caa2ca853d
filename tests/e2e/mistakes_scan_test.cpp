// Mistakes on the scan road with the demo camera: the check grid starts with no colour picked
// (a tap then does nothing), shows the pick, undoes and redoes its taps and takes the
// keyboard; a cube that fails goes back with "Try again" to the check grid on the face that
// needs attention with every sticker kept, or scans just that face again.
#include "e2e_fixture.h"
#include "platform/device.h"
#include "platform/settings_store.h"
#include "ui/check_grid.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_main.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"

namespace {

constexpr const char* kPalette[][2] = {{"U", "Toggle_White"},  {"F", "Toggle_Green"},
                                       {"R", "Toggle_Red"},    {"D", "Toggle_Yellow"},
                                       {"L", "Toggle_Orange"}, {"B", "Toggle_Blue"}};

class ScanMistakes : public e2e::EnglishAppTest {
  protected:
    ui::AppHarness& BuildRoad(bool resolve = true) {
        if (!resolve) {
            EXPECT_TRUE(platform::SettingsStore(dir / "settings.json")
                            .set_int(app::Preferences::kResolveColorsKey, 0));
        }
        ui::AppHarnessOptions options;
        options.camera = "demo";
        options.demoSize = 3;
        options.demoScramble = "R U F' L D2 B R2";
        options.autopilot = true;
        return Build(options);
    }
    app::GameLauncher& L() { return harness->launcher(); }
    platform::Node& Main() { return *L().screens().ScreenNode(app::ScreenId::Main); }
    platform::Node& ErrorNode() { return *L().screens().ScreenNode(app::ScreenId::ErrorPro); }
    ui::CheckGrid& Grid() { return *Main().find("CheckArea")->get_component<ui::CheckGrid>(); }
    bool GridOpen() { return Main().find("CheckArea")->active_self(); }
    platform::Toggle& Toggle(const std::string& letter) {
        for (const auto& p : kPalette)
            if (letter == p[0]) return *Grid().node().find(p[1])->get_component<platform::Toggle>();
        throw std::logic_error("no toggle for " + letter);
    }
    void Key(platform::Key key, platform::KeyMods mods = {}) {
        harness->runtime().input().key_down(key, mods);
        harness->Step();
    }
    // The autopilot fails at the error screen; waits for it.
    void RunToError() {
        ui::Autopilot& pilot = *harness->autopilot();
        ASSERT_TRUE(harness->StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
        ASSERT_EQ(pilot.result.failure.rfind("the solve failed", 0), 0u) << pilot.result.failure;
        ASSERT_TRUE(ErrorNode().active_self());
    }
    bool PlaybackShows() {
        return harness->StepUntil(
            [&] { return L().screens().ScreenNode(app::ScreenId::Solve)->active_self(); }, 300);
    }
};

// The grid, then the cube it made wrong: the error screen's "Try again" opens the grid on the
// face of the fix, the stickers as entered; mended there, the cube solves.
TEST_F(ScanMistakes, CheckGridPicksUndoesAndTryAgainReturnsToIt) {
    BuildRoad();
    bool reached = false, hold = true;
    harness->autopilot()->beforeNext = [&](int face) {
        if (face == 0) reached = true;
        return face != 0 || !hold;
    };
    ASSERT_TRUE(harness->StepUntil([&] { return reached; }, 3000));
    EXPECT_TRUE(platform::click_by_name(Main(), ui::MainButton::kCheck));
    harness->Step();
    ASSERT_TRUE(GridOpen());
    ui::CheckGrid& grid = Grid();

    // No colour picked: no toggle on, a tap changes nothing.
    for (const auto& p : kPalette) EXPECT_FALSE(Toggle(p[0]).is_on()) << p[1];
    EXPECT_EQ(L().scan().ShadeColor(), "");
    const std::string first = grid.CellColour(0), second = grid.CellColour(1);
    EXPECT_TRUE(platform::click_by_name(Main(), std::string(ui::CheckButton::kFace) + "1"));
    EXPECT_EQ(grid.CellColour(0), first);
    EXPECT_TRUE(grid.Changes().empty());

    // A key picks a colour other than the first cell's; the pick shows.
    int key = 0;
    while (first == kPalette[key][0] || second == kPalette[key][0]) ++key;
    const std::string wrong = kPalette[key][0];
    Key(platform::digit_key(key + 1));
    EXPECT_EQ(L().scan().ShadeColor(), wrong);
    EXPECT_TRUE(Toggle(wrong).is_on());
    EXPECT_TRUE(Toggle(wrong).node().find_child("Checkmark")->active_self());
    EXPECT_TRUE(platform::click_by_name(Main(), std::string(ui::CheckButton::kFace) + "1"));
    EXPECT_EQ(grid.CellColour(0), wrong);
    // Tab focuses the first cell, Right the second (the focus frame shows), Enter colours it.
    Key(platform::Key::Tab);
    Key(platform::Key::Right);
    EXPECT_EQ(grid.Focus(), 1);
    EXPECT_TRUE(
        Main().find(std::string(ui::CheckButton::kFace) + "2")->find_child("Focus")->active_self());
    EXPECT_FALSE(
        Main().find(std::string(ui::CheckButton::kFace) + "1")->find_child("Focus")->active_self());
    Key(platform::Key::Enter);
    EXPECT_EQ(grid.CellColour(1), wrong);
    // Undo both, redo the first, by keys and buttons.
    Key(platform::Key::Z, {true, false, false});
    EXPECT_EQ(grid.CellColour(1), second);
    EXPECT_TRUE(platform::click_by_name(Main(), ui::CheckButton::kUndo));
    EXPECT_EQ(grid.CellColour(0), first);
    EXPECT_FALSE(platform::click_by_name(Main(), ui::CheckButton::kUndo)) << "nothing left";
    Key(platform::Key::Z, {true, true, false});
    EXPECT_EQ(grid.CellColour(0), wrong);
    EXPECT_EQ(grid.CellColour(1), second);
    EXPECT_TRUE(platform::click_by_name(Main(), ui::CheckButton::kCorrect));
    app::SolveRoad& road = L().faces().TestRoad();
    EXPECT_EQ(road.solveData[cube::EFaceName::Up].cubies[0].color, wrong);
    hold = false;

    // Set by hand, the wrong sticker is kept: the solve fails.
    RunToError();
    auto& error = *ErrorNode().get_component<ui::PanelErrorPro>();
    EXPECT_FALSE(error.Diagnosis().valid);
    EXPECT_EQ(error.FaceToFix(), static_cast<int>(cube::EFaceName::Up));
    std::map<cube::EFaceName, std::string> entered;
    for (const auto& [name, face] : road.solveData) entered[name] = face.ToString();
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kRescan));
    ASSERT_TRUE(harness->StepUntil([&] { return GridOpen() && !ErrorNode().active_self(); }, 300));
    EXPECT_EQ(road.recognitionFace, 0);
    for (const auto& [name, face] : road.solveData) EXPECT_EQ(face.ToString(), entered[name]);
    EXPECT_EQ(Grid().CellColour(0), wrong);
    Toggle(first).click();
    EXPECT_TRUE(platform::click_by_name(Main(), std::string(ui::CheckButton::kFace) + "1"));
    EXPECT_TRUE(platform::click_by_name(Main(), ui::CheckButton::kCorrect));
    harness->Step(10);
    // Every face is in: next is the solve now.
    EXPECT_FALSE(Main().get_component<ui::PanelMain>()->tonext);
    EXPECT_TRUE(platform::click_by_name(Main(), ui::SharedButton::kNext));
    EXPECT_TRUE(PlaybackShows());
}

// One face read wrong (the colour resolution off): "Rescan this face" scans only that face
// again, the others kept, and the cube then solves.
TEST_F(ScanMistakes, RescanThisFaceReadsOnlyThatFaceAgain) {
    BuildRoad(false);
    app::SolveRoad& road = L().faces().TestRoad();
    bool planted = false;
    harness->autopilot()->beforeNext = [&](int face) {
        if (face == 5 && !planted) {
            planted = true;
            cube::Cublet& s = road.solveData[cube::EFaceName::Back].cubies[1];
            s.color = s.color == "U" ? "D" : "U";
        }
        return true;
    };
    RunToError();
    auto& error = *ErrorNode().get_component<ui::PanelErrorPro>();
    const int face = error.FaceToFix();
    EXPECT_EQ(face, static_cast<int>(cube::EFaceName::Back));
    std::map<cube::EFaceName, std::string> entered;
    for (const auto& [name, f] : road.solveData) entered[name] = f.ToString();
    ASSERT_TRUE(ErrorNode().find(ui::ErrorProButton::kRescanFace)->active_self());
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kRescanFace));
    harness->Step(2);
    EXPECT_EQ(road.recognitionFace, face);
    EXPECT_FALSE(road.solveData[static_cast<cube::EFaceName>(face)].succeed);
    ASSERT_TRUE(harness->StepUntil(
        [&] { return road.solveData[static_cast<cube::EFaceName>(face)].succeed; }, 3000));
    for (const auto& [name, f] : road.solveData)
        if (static_cast<int>(name) != face) {
            EXPECT_EQ(f.ToString(), entered[name]);
        }
    harness->Step(5);
    EXPECT_FALSE(Main().get_component<ui::PanelMain>()->tonext);
    EXPECT_TRUE(platform::click_by_name(Main(), ui::SharedButton::kNext));
    EXPECT_TRUE(PlaybackShows());
}

// Stickers changed on the manual road's error screen and solved again in vain, then "Use the
// camera": the scan starts afresh, reads the demo cube and plays its solution, never the
// hand-made cube's error again.
TEST_F(ScanMistakes, TheCameraAfterEditsOnTheManualErrorScreenScansAfresh) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoSize = 3;
    options.demoScramble = "R U F' L D2 B R2";
    Build(options);
    ASSERT_TRUE(harness->Reach(app::ScreenId::ErrorPro, 3000, 10));
    const std::string before = L().faces().Road().GetDiagnosisInput();
    ErrorNode().find("Toggle_Red")->get_component<platform::Toggle>()->click();
    for (const char* sticker : {"Sticker0", "Sticker17", "Sticker36", "Sticker4", "Sticker84"}) {
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), sticker)) << sticker;
    }
    EXPECT_NE(L().faces().Road().GetDiagnosisInput(), before);
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kSolveAgain));
    harness->Step(30);
    ASSERT_TRUE(ErrorNode().active_self()) << "the edited cube should still fail";
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kCamera));
    // The error screen fades out (still active meanwhile) and the scan screen takes over.
    ASSERT_TRUE(harness->StepUntil(
        [&] { return Main().active_in_scene() && !ErrorNode().active_self(); }, 300));
    // Press on through the scan as a person would, until a solution or an error shows.
    const bool ended = harness->StepUntil(
        [&] {
            if (L().screens().ScreenNode(app::ScreenId::Solve)->active_self() ||
                ErrorNode().active_self())
                return true;
            platform::Node* next = Main().find(ui::MainButton::kNext);
            auto* button = next ? next->get_component<platform::Selectable>() : nullptr;
            if (!L().screens().ScreenNode(app::ScreenId::Loading)->active_in_scene() &&
                !L().faces().Rotating() && button && button->interactable &&
                next->active_in_scene())
                platform::click_by_name(Main(), ui::MainButton::kNext);
            return false;
        },
        30 * 60 * 5);
    ASSERT_TRUE(ended) << "the scan did not end";
    EXPECT_FALSE(ErrorNode().active_self()) << L().faces().Road().last_message();
    EXPECT_TRUE(L().screens().ScreenNode(app::ScreenId::Solve)->active_self());
    EXPECT_TRUE(L().faces().Road().last_message().empty());
}

}  // namespace
