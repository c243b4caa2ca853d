// The manual road: taps on the cube view's named stickers colour a cube face by face, the
// remaining counts and the error sound follow, a wrong cube shows the error screen with its
// counts, trying again keeps the stickers, and the solve plays to a solved view.
#include <atomic>
#include <chrono>
#include <thread>

#include "../ui/ui_fixture.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/table_setup.h"
#include "e2e_fixture.h"
#include "platform/scene_camera.h"
#include "ui/autopilot.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_main.h"
#include "ui/panel_manual.h"
#include "ui/panel_solve.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"
#include "ui/view_check.h"

namespace {

constexpr const char* kToggle[][2] = {{"U", "Toggle_White"},  {"F", "Toggle_Green"},
                                      {"R", "Toggle_Red"},    {"D", "Toggle_Yellow"},
                                      {"L", "Toggle_Orange"}, {"B", "Toggle_Blue"}};

class ManualRoad : public e2e::AppTest, public ::testing::WithParamInterface<int> {
  protected:
    // From the welcome screen through the scan screen's manual button, as a user goes.
    void Open() {
        Build({});
        app::GameLauncher& launcher = harness->launcher();
        auto shown = [&](const char* name) {
            return
                [&launcher, name] { return launcher.screens().GetPanel(name)->active_in_scene(); };
        };
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Video)), 400));
        EXPECT_TRUE(platform::click_by_name(*launcher.screens().ScreenNode(app::ScreenId::Video),
                                            ui::SharedButton::kStart));
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Main)), 100));
        EXPECT_TRUE(platform::click_by_name(*launcher.screens().ScreenNode(app::ScreenId::Main),
                                            ui::MainButton::kManual));
        ASSERT_TRUE(harness->StepUntil(shown(app::ScreenName(app::ScreenId::Manual)), 100));
        manual =
            launcher.screens().ScreenNode(app::ScreenId::Manual)->get_component<ui::PanelManual>();
        EXPECT_TRUE(manual->enableRayColor);
        // Taps go to the cube once the transition has uncovered the screen.
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                return !launcher.screens().ScreenNode(app::ScreenId::Loading)->active_in_scene();
            },
            100));
    }
    platform::Node& Screen() {
        return *harness->launcher().screens().ScreenNode(app::ScreenId::Manual);
    }
    void Pick(const std::string& letter) {
        for (const auto& t : kToggle)
            if (letter == t[0]) Screen().find(t[1])->get_component<platform::Toggle>()->click();
    }
    // A tap on the screen where the main camera shows the sticker target `number`.
    void Tap(int number) {
        app::GameLauncher& launcher = harness->launcher();
        platform::Node* sticker = launcher.faces().CubeViewNode()->find(std::to_string(number));
        ASSERT_NE(sticker, nullptr) << number;
        auto* camera = launcher.views().uiCamera->get_component<platform::SceneCamera>();
        platform::Input& input = harness->runtime().input();
        const glm::vec3 at =
            camera->world_to_screen_point(sticker->world_position(), input.screen_size());
        input.pointer_down({at.x, at.y});
        input.pointer_up({at.x, at.y});
        harness->Step(2);
    }
    void Next() {
        EXPECT_TRUE(platform::click_by_name(Screen(), ui::SharedButton::kNext));
        // The turn starts at the next frame and ends back in Idle.
        harness->Step();
        app::GameLauncher& launcher = harness->launcher();
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                return !launcher.faces().Rotating() && launcher.CurrentState() == app::EState::Idle;
            },
            300));
    }
    // Colours every face from the model's letters; the last face is left for the caller.
    void Colour(const cube::RubiksCube& model, int n) {
        const auto faces = uitest::FacesOf(model);
        for (int f = 0; f < 6; ++f) {
            ASSERT_EQ(harness->launcher().faces().Road().recognitionFace, f);
            const int first = ui::PanelManual::FirstSticker(static_cast<cube::EFaceName>(f), n);
            for (int i = 0; i < n * n; ++i) {
                Pick(faces[static_cast<size_t>(f)].cubies[static_cast<size_t>(i)].color);
                Tap(first + i);
            }
            const std::string got = harness->launcher()
                                        .faces()
                                        .EnteredFace(static_cast<cube::EFaceName>(f))
                                        ->ToString();
            EXPECT_EQ(got, faces[static_cast<size_t>(f)].ToString()) << "face " << f;
            if (f < 5) Next();
        }
    }
    std::string Count(const std::string& toggle) {
        return ui::TextOf(Screen().find(toggle)->find_child("Count"))->text;
    }
    ui::PanelManual* manual = nullptr;
};

TEST_P(ManualRoad, TapsColourTheCubeAndTheSolvePlaysToASolvedView) {
    const int n = GetParam();
    Open();
    if (n != 3) {
        EXPECT_TRUE(platform::click_by_name(
            Screen(), n == 2 ? ui::ManualButton::kCube2 : ui::ManualButton::kMore));
    }
    harness->Step();
    EXPECT_EQ(Count("Toggle_Green"), std::to_string(n * n));
    cube::RubiksCube model(cube::solved_state(n), "URFDLB");
    for (const char* m : {"R", "U", "F'", "L2", "D", "B'"}) model.rotate(m);
    Colour(model, n);
    for (const auto& t : kToggle) EXPECT_EQ(Count(t[1]), "0") << t[1];
    EXPECT_EQ(recorded->count(platform::Sound::Error), 0);
    // The last face turns next into the solve button.
    EXPECT_FALSE(manual->tonext);
    EXPECT_TRUE(platform::click_by_name(Screen(), ui::SharedButton::kNext));
    ui::Autopilot& pilot =
        harness->runtime().scene().root().create_child("Pilot").add_component<ui::Autopilot>(
            harness->launcher());
    ASSERT_TRUE(harness->StepUntil([&] { return pilot.result.done(); }, 20000));
    ASSERT_TRUE(pilot.result.failure.empty()) << pilot.result.failure;
    EXPECT_TRUE(e2e::SolvesCube(model.state, pilot.result.solution));
    EXPECT_TRUE(pilot.result.viewSolved);
    // The end of the solution asks for no review (a desktop program has no store). A good
    // road writes no error line at all.
    harness->Step(10);
    EXPECT_FALSE(log.contains("[Review]"));
    EXPECT_TRUE(recorded->opened.empty());
    EXPECT_EQ(log.texts(base::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ManualRoad, ::testing::Values(2, 3), [](const auto& case_info) {
    return "Size" + std::to_string(case_info.param);
});

// A build that prepares the 3x3x3 tables in the background: a solve asked for meanwhile
// waits on the loading screen and goes on once they are ready.
TEST_F(ManualRoad, A3x3x3SolveWaitsForTheTablesPreparedInTheBackground) {
    Open();
    app::TableSetup& tables = harness->launcher().tables();
    EXPECT_EQ(harness->launcher().faces().classicPreparation(), nullptr);
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    tables.StartClassicPreparation([&] {
        ++runs;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    tables.StartClassicPreparation([&] { runs += 100; });  // once only
    app::TablePreparation* preparation = harness->launcher().faces().classicPreparation();
    ASSERT_NE(preparation, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return preparation->running(); }, 10));

    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    for (const char* m : {"R", "U", "F'"}) model.rotate(m);
    Colour(model, 3);
    EXPECT_TRUE(platform::click_by_name(Screen(), ui::SharedButton::kNext));
    platform::Node& playback = *harness->launcher().screens().ScreenNode(app::ScreenId::Solve);
    harness->Step(60);
    EXPECT_FALSE(playback.active_self()) << "solved before the tables were ready";
    EXPECT_TRUE(preparation->running());
    release = true;
    ASSERT_TRUE(harness->StepUntil([&] { return playback.active_self(); }, 600));
    EXPECT_TRUE(preparation->prepared());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.texts(base::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ManualRoad, OverusedColourSoundsTheErrorAndAWrongCubeShowsItsCounts) {
    Open();
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    for (const char* m : {"R", "U", "F'"}) model.rotate(m);
    Colour(model, 3);
    const std::string first = uitest::FacesOf(model)[0].cubies[0].color;
    ASSERT_NE(first, "F");
    // On the last face (Front) a sticker of another colour is painted green: a tenth green.
    const int front = ui::PanelManual::FirstSticker(cube::EFaceName::Front, 3);
    int target = -1;
    const auto faces = uitest::FacesOf(model);
    for (int i = 0; i < 9; ++i)
        if (faces[5].cubies[static_cast<size_t>(i)].color != "F" && i != 4) target = i;
    ASSERT_GE(target, 0);
    const std::string was = faces[5].cubies[static_cast<size_t>(target)].color;
    Pick("F");
    Tap(front + target);
    EXPECT_EQ(recorded->count(platform::Sound::Error), 1);
    EXPECT_EQ(Count("Toggle_Green"), "-1");
    const char* wasToggle = nullptr;
    for (const auto& t : kToggle)
        if (was == t[0]) wasToggle = t[1];
    EXPECT_EQ(Count(wasToggle), "1");
    // A sticker of another face is not coloured.
    Tap(1);
    EXPECT_EQ(harness->launcher().faces().EnteredFace(cube::EFaceName::Up)->cubies[0].color, first);

    EXPECT_TRUE(platform::click_by_name(Screen(), ui::SharedButton::kNext));
    harness->Step();
    platform::Node& error = *harness->launcher().screens().ScreenNode(app::ScreenId::ErrorPro);
    ASSERT_TRUE(error.active_self());
    EXPECT_FALSE(manual->enableRayColor);
    EXPECT_EQ(ui::TextOf(error.find("CountF"))->text, "<size=72><color=red>10</color></size>");
    EXPECT_EQ(ui::TextOf(error.find("Count" + was))->text, "<size=72><color=red>8</color></size>");
    EXPECT_EQ(ui::TextOf(error.find("CountU"))->text,
              was == "U" ? "<size=72><color=red>8</color></size>" : "9");
    // Try again keeps every sticker and turns to the face of the offered fix (the tenth
    // green); colouring that one sticker right solves.
    EXPECT_TRUE(platform::click_by_name(error, ui::ErrorProButton::kRecolor));
    harness->Step(2);
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !harness->launcher().faces().Rotating() && !error.active_self(); }, 300));
    EXPECT_TRUE(manual->enableRayColor);
    EXPECT_EQ(harness->launcher().faces().Road().recognitionFace,
              static_cast<int>(cube::EFaceName::Front));
    EXPECT_EQ(Count("Toggle_Green"), "-1");
    Pick(was);
    Tap(front + target);
    EXPECT_EQ(Count("Toggle_Green"), "0");
    EXPECT_TRUE(platform::click_by_name(Screen(), ui::SharedButton::kNext));
    EXPECT_TRUE(harness->StepUntil(
        [&] {
            return harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->active_self();
        },
        60));
}

}  // namespace
