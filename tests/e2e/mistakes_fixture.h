#pragma once
// The manual road driven to the error screen: a cube of any order filled sticker by sticker,
// solved, and the error screen's net tapped.
#include <algorithm>
#include <set>

#include "../cube/diagnosis_cases.h"
#include "../ui/ui_fixture.h"
#include "app/solve/diagnosis_messages.h"
#include "e2e_fixture.h"
#include "platform/device.h"
#include "platform/scene_camera.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_main.h"
#include "ui/panel_manual.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"

namespace e2e {

inline const char* ToggleOf(char letter) {
    switch (letter) {
        case 'U':
            return "Toggle_White";
        case 'R':
            return "Toggle_Red";
        case 'F':
            return "Toggle_Green";
        case 'D':
            return "Toggle_Yellow";
        case 'L':
            return "Toggle_Orange";
        default:
            return "Toggle_Blue";
    }
}

class Mistakes : public e2e::EnglishAppTest {
  protected:
    app::GameLauncher& L() { return harness->launcher(); }
    app::SolveRoad& Road() { return L().faces().TestRoad(); }
    platform::Node& Manual() { return *L().screens().ScreenNode(app::ScreenId::Manual); }
    platform::Node& ErrorNode() { return *L().screens().ScreenNode(app::ScreenId::ErrorPro); }
    ui::PanelErrorPro& Error() { return *ErrorNode().get_component<ui::PanelErrorPro>(); }
    ui::PanelManual& ManualPanel() { return *Manual().get_component<ui::PanelManual>(); }

    // The manual screen of order n, reached as a user goes, ready for taps.
    void OpenManual(int n, bool prepareTables = false) {
        harness.reset();
        Build({}, prepareTables);
        auto shown = [this](const char* name) {
            return [this, name] { return L().screens().GetPanel(name)->active_in_scene(); };
        };
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Video)), 400));
        EXPECT_TRUE(platform::click_by_name(*L().screens().ScreenNode(app::ScreenId::Video),
                                            ui::SharedButton::kStart));
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Main)), 100));
        EXPECT_TRUE(platform::click_by_name(*L().screens().ScreenNode(app::ScreenId::Main),
                                            ui::MainButton::kManual));
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Manual)), 100));
        ASSERT_TRUE(harness->StepUntil(
            [&] { return !L().screens().ScreenNode(app::ScreenId::Loading)->active_in_scene(); },
            100));
        if (n != 3) {
            EXPECT_TRUE(platform::click_by_name(
                Manual(), n == 2 ? ui::ManualButton::kCube2 : ui::ManualButton::kMore));
        }
        harness->Step(2);
        // The 4x4x4 table work runs on its own thread; a solve would wait for it.
        if (n == 4 && !prepareTables) {
            ASSERT_TRUE(harness->StepUntil(
                [&] { return !L().faces().tablePreparation().running(); }, 1000000));
        }
    }
    // The error screen of a 3x3x3 turned by R U with its first sticker painted over; the
    // input as solved.
    std::string OpenErrorOfOneWrongSticker() {
        OpenManual(3);
        std::string input = diagnosis_cases::turned(3, "R U");
        input[0] = input[0] == 'R' ? 'B' : 'R';
        Fill(input);
        EXPECT_TRUE(PressSolve());
        return input;
    }
    // Every sticker as in the solve input `input` ('.' for one not coloured).
    void Fill(const std::string& input) {
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_TRUE(Road().SetInputSticker(static_cast<int>(i), std::string(1, input[i])));
    }
    // Solve on the manual screen (a 4x4x4 solve may first wait for its tables); true when
    // the error screen shows, false when the playback does.
    bool PressSolve() {
        ManualPanel().SetNextText(false);
        EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
        EXPECT_TRUE(harness->StepUntil(
            [&] {
                return ErrorNode().active_self() ||
                       L().screens().ScreenNode(app::ScreenId::Solve)->active_self();
            },
            600));
        return ErrorNode().active_self();
    }
    bool PlaybackShows(int frames = 120) {
        return harness->StepUntil(
            [&] { return L().screens().ScreenNode(app::ScreenId::Solve)->active_self(); }, frames);
    }
    void PickOnError(char letter) {
        ErrorNode().find(ToggleOf(letter))->get_component<platform::Toggle>()->click();
    }
    // Pick `letter`, tap the net's sticker (it takes it), and pick the colour off again.
    void SetOnNet(int inputIndex, char letter) {
        PickOnError(letter);
        TapNet(inputIndex);
        PickOnError(letter);
    }
    // A tap on the error net's sticker at a solve input index.
    void TapNet(int inputIndex) {
        const auto place = app::SolveRoad::PlaceOfInput(inputIndex, Error().Diagnosis().size);
        const std::string name =
            "Sticker" + std::to_string(static_cast<int>(place.face) * 16 + place.index);
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), name)) << name;
    }
    // The cube view's sticker objects at solve input indices.
    std::set<platform::Node*> ViewStickers(const std::vector<int>& inputs, int n) {
        auto* view = L().faces().CubeViewNode()->get_component<view::CubeView>();
        std::set<platform::Node*> out;
        for (int i : inputs) {
            const auto place = app::SolveRoad::PlaceOfInput(i, n);
            out.insert(view->cubletDict[place.face][static_cast<size_t>(place.index)].get());
        }
        return out;
    }
    std::string Body() { return ui::TextOf(ErrorNode().find("Body"))->text; }
    void Press(platform::Key key, platform::KeyMods mods = {}) {
        harness->runtime().input().key_down(key, mods);
        harness->Step();
    }
    void WaitForTheTurn() {
        harness->Step(2);
        ASSERT_TRUE(harness->StepUntil(
            [&] { return !L().faces().Rotating() && L().CurrentState() == app::EState::Idle; },
            300));
    }
    // The manual screen's view turned to `face` as the screen turns it.
    void TurnTo(int face) {
        Road().recognitionFace = face;
        L().ChangeState(app::EState::Rotation, {.turnFor = app::TurnFor::Manual});
        WaitForTheTurn();
    }
};

}  // namespace e2e
