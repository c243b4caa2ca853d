// Pointer and wheel input reaching the screens through the runtime's event queue, as the
// window backend puts it there: drags orbit the cube view and a double click resets it, the
// wheel zooms the cube or steps through the list under the pointer, and drags that start on
// a widget leave the cube alone. The router's hand-off between screens, and the view orbit.
#include <glm/gtx/quaternion.hpp>

#include "platform/layout.h"
#include "platform/rect_transform.h"
#include "platform/rotation.h"
#include "platform/scene_camera.h"
#include "playback_fixture.h"
#include "ui/input_router.h"
#include "ui/screen.h"
#include "ui/step_cell.h"
#include "ui/ui_kit.h"
#include "view/view_orbit.h"

namespace {

class PlaybackPointer : public Playback {
  protected:
    // The playback alone, as after a solve: the logo and the welcome screen are gone.
    void Open(const std::vector<std::string>& moves) {
        Playback::Open(moves);
        ASSERT_TRUE(harness->StepUntil([&] { return harness->launcher().Initialized(); }, 200));
        harness->launcher().screens().ShowPanel(app::ScreenId::Video, false);
        harness->Step();
    }
    platform::Input& input() { return harness->runtime().input(); }
    platform::Node& View() { return *harness->launcher().faces().CubeViewNode(); }
    // A press, moves in `steps` frames and a release, one event per frame.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        input().pointer_move(from);
        input().pointer_down(from);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            input().pointer_move(from + (to - from) * (static_cast<float>(i) / steps));
            harness->Step();
        }
        input().pointer_up(to);
        harness->Step(2);
    }
    // The screen pixel at the centre of a node of the playback screen.
    glm::vec2 CentreOf(const std::string& name) {
        const glm::ivec2 screen = input().screen_size();
        platform::Node* n =
            harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find(name);
        return platform::canvas_to_screen(platform::canvas_rect(*n, screen)->center(), screen);
    }
    static float Degrees(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(glm::angle(glm::inverse(a) * b));
    }
    // Off every widget: the middle of the screen, where the cube is.
    glm::vec2 Middle() { return glm::vec2(input().screen_size()) * glm::vec2(0.5f, 0.55f); }
};

TEST_F(PlaybackPointer, DragOrbitsTheCubeAndADoubleClickPutsItBack) {
    Open({"R", "U"});
    const glm::quat home = View().local_rotation();
    const glm::quat homeWorld = View().world_rotation();
    Drag(Middle(), Middle() + glm::vec2(100, 0));
    EXPECT_NEAR(Degrees(home, View().local_rotation()), 100 * view::ViewOrbit::kDegreesPerPixel,
                0.5f);
    // A sideways drag turns about the vertical, an upward one about the horizontal.
    const glm::vec3 sideways = glm::axis(View().world_rotation() * glm::inverse(homeWorld));
    EXPECT_NEAR(std::abs(sideways.y), 1.0f, 1e-3f);
    const glm::quat before = View().world_rotation();
    Drag(Middle(), Middle() + glm::vec2(0, 60));
    const glm::vec3 upwards = glm::axis(View().world_rotation() * glm::inverse(before));
    EXPECT_NEAR(std::abs(upwards.x), 1.0f, 1e-3f);
    input().pointer_down(Middle(), 2);
    harness->Step();
    input().pointer_up(Middle());
    harness->Step();
    EXPECT_LT(Degrees(home, View().local_rotation()), 1e-2f);
    // The playback did not move: dragging is not stepping.
    EXPECT_EQ(panel->stepIndex, 0);
}

TEST_F(PlaybackPointer, WheelZoomsTheCubeWithinBoundsAndStepsOverTheList) {
    Open({"R", "U", "F"});
    const glm::vec3 scale = View().local_scale();
    input().pointer_move(Middle());
    input().wheel({0, 1});
    harness->Step();
    EXPECT_NEAR(View().local_scale().x, scale.x * view::ViewOrbit::kZoomStep, 1e-4f);
    for (int i = 0; i < 40; ++i) input().wheel({0, -1});
    harness->Step();
    EXPECT_NEAR(View().local_scale().x, scale.x * view::ViewOrbit::kMinZoom, 1e-4f);
    // Over the step list a notch towards the user is the next step, not a zoom.
    const glm::vec3 zoomed = View().local_scale();
    input().pointer_move(CentreOf("StepList"));
    input().wheel({0, -1});
    harness->Step();
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_EQ(View().local_scale(), zoomed);
    UntilIdle();
    input().wheel({0, 1});
    harness->Step();
    EXPECT_EQ(panel->stepIndex, 0);
}

TEST_F(PlaybackPointer, ADragThatStartsOnAWidgetLeavesTheCube) {
    Open({"R", "U"});
    const glm::quat home = View().local_rotation();
    for (const char* widget : {"StepList", ui::SharedButton::kNext, "TopBar"}) {
        Drag(CentreOf(widget), CentreOf(widget) + glm::vec2(120, 0));
        EXPECT_LT(Degrees(home, View().local_rotation()), 1e-3f) << widget;
    }
    // A drag from the cube that ends over a widget still turns the cube all the way.
    Drag(Middle(), CentreOf(ui::SharedButton::kNext));
    EXPECT_GT(Degrees(home, View().local_rotation()), 5.0f);
}

class WelcomeKeys : public e2e::AppTest {};

TEST_F(WelcomeKeys, EnterStartsFromTheWelcomeScreen) {
    ui::AppHarness& app = Build({});
    ASSERT_TRUE(app.Reach(app::ScreenId::Video, 600));
    app.runtime().input().key_down(platform::Key::Enter);
    ASSERT_TRUE(app.StepUntil(
        [&] { return app.launcher().screens().ScreenNode(app::ScreenId::Main)->active_in_scene(); },
        300));
}

TEST_F(PlaybackPointer, ScreensOverThePlaybackTakeItsKeysAndPointer) {
    Open({"R", "U"});
    const glm::quat home = View().local_rotation();
    harness->launcher().screens().ShowPanel(app::ScreenId::Settings, true);
    harness->Step(20);
    harness->runtime().input().key_down(platform::Key::Right);
    harness->Step();
    EXPECT_EQ(panel->stepIndex, 0);
    harness->runtime().input().key_down(platform::Key::Escape);
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return !harness->launcher()
                        .screens()
                        .ScreenNode(app::ScreenId::Settings)
                        ->active_in_scene();
        },
        100));
    harness->runtime().input().key_down(platform::Key::Right);
    harness->Step();
    EXPECT_EQ(panel->stepIndex, 1);
    EXPECT_LT(Degrees(home, View().local_rotation()), 1e-3f);
}

TEST_F(PlaybackPointer, ALandscapeWindowPutsTheCubeBesideTheControls) {
    Open({"R", "U"});
    auto cubeOnScreen = [&] {
        for (auto* camera :
             harness->runtime().scene().root().find_components<platform::SceneCamera>(true))
            if (camera->draws_meshes && camera->node().active_in_scene())
                return glm::vec2(
                    camera->world_to_screen_point(View().world_position(), input().screen_size()));
        return glm::vec2(-1);
    };
    auto leftOf = [&](const std::string& name) {
        const glm::ivec2 screen = input().screen_size();
        platform::Node* n =
            harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find(name);
        return platform::canvas_to_screen(platform::canvas_rect(*n, screen)->min, screen).x;
    };
    struct Case {
        glm::ivec2 size;
        bool landscape;
    };
    for (Case c : {Case{{1280, 720}, true}, Case{{1920, 1080}, true}, Case{{540, 960}, false},
                   Case{{360, 640}, false}, Case{{1000, 900}, false}}) {
        input().set_screen_size(c.size.x, c.size.y);
        harness->Step(2);
        EXPECT_EQ(panel->Landscape(), c.landscape) << c.size.x;
        const glm::vec2 cube = cubeOnScreen();
        EXPECT_GT(cube.x, 0) << c.size.x;
        EXPECT_LT(cube.x, static_cast<float>(c.size.x)) << c.size.x;
        if (!c.landscape) continue;
        // The cube's centre is left of every control, in the middle of the free part.
        for (const char* control : {"TopBar", "BottomBar", "StepList", "resultText"})
            EXPECT_LT(cube.x, leftOf(control) - 0.1f * c.size.x) << control << " " << c.size.x;
        EXPECT_NEAR(cube.x, leftOf("TopBar") / 2, 0.05f * c.size.x) << c.size.x;
    }
    // Leaving the playback gives the camera back unshifted.
    input().set_screen_size(1280, 720);
    harness->Step(2);
    harness->launcher().screens().ShowPanel(app::ScreenId::Solve, false);
    for (auto* camera :
         harness->runtime().scene().root().find_components<platform::SceneCamera>(true))
        EXPECT_EQ(camera->lens_shift, glm::vec2(0));
}

TEST_F(PlaybackPointer, RestingOnAButtonShowsItsShortcut) {
    Open({"R", "U"});
    auto tip = [&]() -> platform::Node* {
        for (platform::Node* n : harness->runtime().scene().root().find_all("Tooltip"))
            if (n->active_in_scene()) return n;
        return nullptr;
    };
    // The tip keeps off the button it names (its label stays readable), and on the screen.
    auto expectBeside = [&](const std::string& name) {
        const glm::ivec2 screen = input().screen_size();
        const auto tipBox = platform::canvas_rect(*tip(), screen);
        const auto button = platform::canvas_rect(
            *harness->launcher().screens().ScreenNode(app::ScreenId::Solve)->find(name), screen);
        const platform::Rect area = platform::Canvas::rect_for(screen);
        ASSERT_TRUE(tipBox && button);
        EXPECT_TRUE(tipBox->min.y >= button->max().y || tipBox->max().y <= button->min.y)
            << name << " is covered by its tip";
        EXPECT_GE(tipBox->min.y, area.min.y) << name;
        EXPECT_LE(tipBox->max().y, area.max().y) << name;
    };
    input().pointer_move(CentreOf(ui::SharedButton::kPlay));
    harness->Step(5);
    EXPECT_EQ(tip(), nullptr);  // not at once
    harness->Step(20);
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(ui::TextOf(tip()->find_child("Label"))->text, "Space");
    expectBeside(ui::SharedButton::kPlay);
    // Moving on hides it; on the help button it tells F1.
    input().pointer_move(CentreOf(ui::SharedButton::kHelp));
    harness->Step();
    EXPECT_EQ(tip(), nullptr);
    harness->Step(25);
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(ui::TextOf(tip()->find_child("Label"))->text, "F1");
    expectBeside(ui::SharedButton::kHelp);  // at the top: under the button
    input().pointer_move(Middle());
    harness->Step();
    EXPECT_EQ(tip(), nullptr);
}

TEST_F(PlaybackPointer, AFingerLiftedOffAButtonShowsNoShortcut) {
    Open({"R", "U"});
    const glm::vec2 play = CentreOf(ui::SharedButton::kPlay);
    input().pointer_down(play, 1, true);
    harness->Step();
    input().pointer_up(play, true);
    harness->Step(40);
    for (platform::Node* n : harness->runtime().scene().root().find_all("Tooltip"))
        EXPECT_FALSE(n->active_in_scene());
    // The mouse on the same button still gets it.
    input().pointer_move(play);
    harness->Step(40);
    bool shown = false;
    for (platform::Node* n : harness->runtime().scene().root().find_all("Tooltip"))
        shown = shown || n->active_in_scene();
    EXPECT_TRUE(shown);
}

TEST(TurnOf, NamesTheTurningFaceAndItsDirection) {
    struct Case {
        const char* move;
        bool known;
        cube::EFaceName face;
        bool clockwise;
    };
    using cube::EFaceName;
    for (Case c :
         {Case{"U", true, EFaceName::Up, true}, Case{"U'", true, EFaceName::Up, false},
          Case{"R2", true, EFaceName::Right, true}, Case{"Fw'", true, EFaceName::Front, false},
          Case{"Uw2", true, EFaceName::Up, true}, Case{"M", false, EFaceName::Up, true},
          Case{"x", false, EFaceName::Up, true}, Case{"", false, EFaceName::Up, true},
          Case{"R3", false, EFaceName::Up, true}}) {
        const auto turn = ui::TurnOf(c.move);
        ASSERT_EQ(turn.has_value(), c.known) << c.move;
        if (!turn) continue;
        EXPECT_EQ(turn->face, c.face) << c.move;
        EXPECT_EQ(turn->clockwise, c.clockwise) << c.move;
    }
}

TEST(ViewOrbit, AResetReturnsToThePlacementTheAppGaveLast) {
    platform::Node view("View");
    view.set_local_euler({0, -70, 0});
    view::ViewOrbit orbit;
    EXPECT_FALSE(orbit.Reset(view));  // nothing to undo
    orbit.Orbit(view, {50, 20});
    orbit.Zoom(view, 2);
    EXPECT_TRUE(orbit.Reset(view));
    EXPECT_LT(glm::angle(glm::inverse(platform::euler({0, -70, 0})) * view.local_rotation()),
              1e-4f);
    EXPECT_EQ(view.local_scale(), glm::vec3(1));
    // The app turns the view (a new screen, the end spin): that is the placement to return to.
    orbit.Orbit(view, {30, 0});
    view.set_local_euler({0, 20, 0});
    orbit.Orbit(view, {-40, 10});
    orbit.Reset(view);
    EXPECT_LT(glm::angle(glm::inverse(platform::euler({0, 20, 0})) * view.local_rotation()), 1e-4f);
    // Bad input changes nothing.
    orbit.Orbit(view, {std::nanf(""), 0});
    orbit.Zoom(view, std::nanf(""));
    EXPECT_LT(glm::angle(glm::inverse(platform::euler({0, 20, 0})) * view.local_rotation()), 1e-4f);
    EXPECT_EQ(view.local_scale(), glm::vec3(1));
}

}  // namespace
