/*
 * Offers each desktop event to the screens, then to a scroll list, then to the cube view, and
 * stops at the first that takes it. The order matters: a wheel turn over a list must not also zoom
 * the cube, and a screen can claim a drag before the cube does. The flag orbiting_ ties the events
 * of one drag together: ToCubeView sets it when the drag begins, and ToScreens reads it to keep
 * the rest of that drag away from the screens.
 */
#include "ui/input_router.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "platform/layout.h"
#include "platform/runtime.h"
#include "ui/screen.h"

namespace ui {
namespace {

// Calls the handler that matches the event's type. The if constexpr chain compiles just the
// matching call for each type of the variant; a type without a handler counts as not taken.
bool Deliver(Screen& screen, const platform::InputEvent& event) {
    return std::visit(
        [&screen](const auto& e) -> bool {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, platform::KeyEvent>)
                return screen.OnKey(e);
            else if constexpr (std::is_same_v<E, platform::WheelEvent>)
                return screen.OnWheel(e);
            else if constexpr (std::is_same_v<E, platform::DragEvent>)
                return screen.OnDrag(e);
            else if constexpr (std::is_same_v<E, platform::DoubleClickEvent>)
                return screen.OnDoubleClick(e);
            else
                return false;
        },
        event);
}

}  // namespace

void ScrollByWheel(platform::ScrollList& list, float notches) {
    // std::clamp would let a NaN through into the list's offset.
    if (!std::isfinite(notches)) return;
    const float step = list.cell_height + list.spacing;
    // With cells of 100 and a spacing of 10, one notch takes an offset of 250 to 140; three
    // notches would give -80 and stop at 0.
    list.set_offset(std::clamp(list.offset() - notches * step, 0.0f, list.max_offset()));
}

bool InputRouter::Route(const platform::InputEvent& event) {
    if (!owner_.get()) return false;
    if (ToScreens(event)) return true;
    if (ToList(event)) return true;
    return ToCubeView(event);
}

bool InputRouter::ToScreens(const platform::InputEvent& event) {
    // A drag the cube took stays with the cube to its end.
    if (const auto* drag = std::get_if<platform::DragEvent>(&event);
        drag && orbiting_ && drag->phase != platform::DragPhase::Began)
        return false;
    const auto* key = std::get_if<platform::KeyEvent>(&event);
    // The table is walked backwards because its last entry is drawn on top. Screens that are not
    // built, not active or have no Screen component are passed over, so they cannot hold up a key.
    for (auto it = app::kScreens.rbegin(); it != app::kScreens.rend(); ++it) {
        platform::Node* node = screens_.ScreenNode(it->id);
        if (!node || !node->active_in_scene()) continue;
        Screen* screen = node->get_component<Screen>();
        if (!screen) continue;
        if (Deliver(*screen, event)) return true;
        // A key the top screen leaves goes no further unless that screen passes it on.
        if (key && !screen->PassesOn(*key)) return false;
    }
    return false;
}

bool InputRouter::ToList(const platform::InputEvent& event) {
    const auto* wheel = std::get_if<platform::WheelEvent>(&event);
    if (!wheel) return false;
    platform::Node* hit =
        platform::UiEvents::pick(runtime_.scene(), wheel->position, runtime_.input().screen_size());
    // The hit is usually a part inside a list, so the search climbs through its parents to the
    // nearest list. The turn counts as taken even when the list is already at its end, so it does
    // not fall through to the cube's zoom.
    for (platform::Node* n = hit; n; n = n->parent())
        if (auto* list = n->get_component<platform::ScrollList>()) {
            ScrollByWheel(*list, wheel->delta.y);
            return true;
        }
    return false;
}

bool InputRouter::ToCubeView(const platform::InputEvent& event) {
    platform::Node* view = session_.CubeViewNode();
    const bool shown = view && view->active_in_scene();
    if (const auto* drag = std::get_if<platform::DragEvent>(&event)) {
        // Whether a drag turns the cube is settled once, at its start; passing over a widget later
        // does not end it.
        if (drag->phase == platform::DragPhase::Began)
            orbiting_ = shown && !runtime_.ui().pointer_over_ui();
        if (!orbiting_ || !shown) return false;
        orbit_.Orbit(*view, drag->delta);
        // Cleared only after the last delta has been applied, so the next drag is offered to the
        // screens from its beginning to its end unless the cube takes it again.
        if (drag->phase == platform::DragPhase::Ended) orbiting_ = false;
        return true;
    }
    if (!shown) return false;
    if (const auto* wheel = std::get_if<platform::WheelEvent>(&event)) {
        orbit_.Zoom(*view, wheel->delta.y);
        return true;
    }
    if (std::holds_alternative<platform::DoubleClickEvent>(event)) return orbit_.Reset(*view);
    return false;
}

InputRouter& InstallInputRouter(platform::Runtime& runtime, app::ScreenSwitch& screens,
                                const app::SolveSession& session, platform::NodeRef owner) {
    auto router = std::make_shared<InputRouter>(runtime, screens, session, std::move(owner));
    // The lambda's shared_ptr is what keeps the router alive, so the returned reference holds as
    // long as the runtime keeps this handler.
    runtime.add_input_handler([router](const platform::InputEvent& e) { router->Route(e); });
    return *router;
}

}  // namespace ui
