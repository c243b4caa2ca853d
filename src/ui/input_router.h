#pragma once
// Routes the frame's desktop events (keys, wheel, drags, double clicks) to the screens:
// every shown screen from the top of the drawing order down, until one takes the event. A
// key reaches only the top screen, and the ones below it only while each passes it on.
// A wheel turn no screen takes scrolls the list under the pointer; a drag that began off
// the widgets, a wheel turn off the lists and a double click turn, zoom or reset the cube
// view when it is shown.
#include <memory>

#include "app/launcher/preferences.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/solve_session.h"
#include "platform/input_events.h"
#include "view/view_orbit.h"

namespace platform {
class Runtime;
class ScrollList;
}  // namespace platform

namespace ui {

class InputRouter {
  public:
    // `owner`: the node the screens and flow live on; once it is gone nothing is routed.
    InputRouter(platform::Runtime& runtime, app::ScreenSwitch& screens,
                const app::SolveSession& session, platform::NodeRef owner)
        : runtime_(runtime), screens_(screens), session_(session), owner_(std::move(owner)) {}

    // True when a screen or the cube view took the event.
    bool Route(const platform::InputEvent& event);
    view::ViewOrbit& orbit() { return orbit_; }

  private:
    bool ToScreens(const platform::InputEvent& event);
    bool ToList(const platform::InputEvent& event);
    bool ToCubeView(const platform::InputEvent& event);

    platform::Runtime& runtime_;
    app::ScreenSwitch& screens_;
    const app::SolveSession& session_;
    platform::NodeRef owner_;
    view::ViewOrbit orbit_;
    bool orbiting_ = false;  // the current drag turns the cube
};

// Scrolls a list by wheel notches (positive: towards its top), a cell per notch.
void ScrollByWheel(platform::ScrollList& list, float notches);

// Builds a router for the app and hands it every desktop event of the runtime; it lives as
// long as the runtime's handler (the runtime's lifetime).
InputRouter& InstallInputRouter(platform::Runtime& runtime, app::ScreenSwitch& screens,
                                const app::SolveSession& session, platform::NodeRef owner);

}  // namespace ui
