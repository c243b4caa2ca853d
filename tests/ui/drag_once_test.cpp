// A drag on the cube view turns it once, whether it comes from the mouse, from a finger, or
// from a finger whose touch the system also reports as mouse events: the SDL events go
// through the window backend's translation into the playback screen's frame.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "platform/sdl/event_translation.h"
#include "playback_fixture.h"
#include "view/view_orbit.h"

namespace {

class DragOnce : public Playback {
  protected:
    void Open() {
        Playback::Open({"R", "U"});
        ASSERT_TRUE(harness->StepUntil([&] { return harness->launcher().Initialized(); }, 200));
        harness->launcher().screens().ShowPanel(app::ScreenId::Video, false);
        harness->Step();
        const glm::ivec2 screen = harness->runtime().input().screen_size();
        metrics = {screen, screen};
    }
    void Feed(const SDL_Event& e) {
        platform::sdl::translate_event(e, metrics, harness->runtime().input());
    }
    // Window units, y down.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x, e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
        }
        return e;
    }
    SDL_Event Finger(Uint32 type, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 3;
        e.tfinger.x = static_cast<float>(x) / static_cast<float>(metrics.window.x);
        e.tfinger.y = static_cast<float>(y) / static_cast<float>(metrics.window.y);
        return e;
    }
    // A press, `steps` moves of one frame each and a release, `dx` window units to the right
    // from the middle of the screen (where the cube is).
    void Drag(bool finger, bool mouseToo, int dx, int steps = 5) {
        const int x0 = metrics.window.x / 2, y = metrics.window.y * 45 / 100;
        auto at = [&](Uint32 fingerType, Uint32 mouseType, int x) {
            if (finger) Feed(Finger(fingerType, x, y));
            if (!finger || mouseToo) Feed(Mouse(mouseType, x, y, finger ? SDL_TOUCH_MOUSEID : 0));
        };
        at(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, x0);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            at(SDL_FINGERMOTION, SDL_MOUSEMOTION, x0 + dx * i / steps);
            harness->Step();
        }
        at(SDL_FINGERUP, SDL_MOUSEBUTTONUP, x0 + dx);
        harness->Step(2);
    }
    platform::Node& View() { return *harness->launcher().faces().CubeViewNode(); }

    platform::sdl::WindowMetrics metrics;
};

TEST_F(DragOnce, MouseFingerAndAFingerAlsoReportedAsMouseTurnTheCubeOnce) {
    struct Case {
        const char* name;
        bool finger, mouseToo;
    };
    const Case cases[] = {{"mouse", false, false},
                          {"finger", true, false},
                          {"finger with emulated mouse events", true, true}};
    Open();
    UntilIdle();
    // Also in the solve state, which switches on the phone's own touch turning.
    for (bool solveState : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (solveState ? " in the solve state" : ""));
            if (solveState && !harness->launcher().TouchEnabled()) {
                harness->launcher().ChangeState(app::EState::Solve);
                harness->Step();
                ASSERT_TRUE(harness->launcher().TouchEnabled());
            }
            const glm::quat before = View().local_rotation();
            Drag(c.finger, c.mouseToo, 100);
            const float turned =
                glm::degrees(glm::angle(glm::inverse(before) * View().local_rotation()));
            EXPECT_NEAR(turned, 100 * view::ViewOrbit::kDegreesPerPixel, 1.0f);
        }
}

// The translation takes a touch reported twice once: one finger, one press.
TEST(DragOnceTranslation, EmulatedEventsAreDropped) {
    const platform::sdl::WindowMetrics m{{540, 960}, {540, 960}};
    platform::Input in;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 7;
    finger.tfinger.x = 0.5f, finger.tfinger.y = 0.5f;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 270, mouse.button.y = 480;
    platform::sdl::translate_event(finger, m, in);
    platform::sdl::translate_event(mouse, m, in);
    // And a mouse press the system also reports as a touch.
    SDL_Event real = mouse;
    real.button.which = 0;
    SDL_Event asTouch = finger;
    asTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    asTouch.tfinger.fingerId = 9;
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_TRUE(in.pointer_pressed_this_frame());
    platform::Input in2;
    platform::sdl::translate_event(real, m, in2);
    platform::sdl::translate_event(asTouch, m, in2);
    in2.begin_frame();
    EXPECT_EQ(in2.touch_count(), 1);  // the mouse's own finger 0
}

}  // namespace
