/*
 * Loads and saves the window's size and position as integer settings, and turns a stream of window
 * events into few writes. Events update the keeper's current placement and restart its quiet
 * timer; the late pass then advances that timer each frame and saves once it has run out. Loading
 * and saving apply the same side limits, so a size that loading would refuse is not written.
 */
#include "platform/window_placement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/runtime.h"

namespace platform {
namespace {

bool side_ok(int v) {
    return v >= kMinWindowSide && v <= kMaxWindowSide;
}

}  // namespace

std::optional<WindowPlacement> load_window_placement(const SettingsStore& settings) {
    // A missing key reads as 0, which is below the minimum side, so an absent size and an absurd
    // one both end as nullopt.
    const int w = settings.get_int("window.width", 0), h = settings.get_int("window.height", 0);
    if (!side_ok(w) || !side_ok(h)) return std::nullopt;
    WindowPlacement p;
    p.size = {w, h};
    // Presence is tested with has_key because 0 is a usable coordinate; one coordinate alone is
    // ignored.
    if (settings.has_key("window.x") && settings.has_key("window.y"))
        p.position = glm::ivec2(settings.get_int("window.x"), settings.get_int("window.y"));
    return p;
}

bool save_window_placement(SettingsStore& settings, const WindowPlacement& p) {
    if (!side_ok(p.size.x) || !side_ok(p.size.y)) return false;
    bool ok =
        settings.set_int("window.width", p.size.x) && settings.set_int("window.height", p.size.y);
    if (p.position)
        ok = ok && settings.set_int("window.x", p.position->x) &&
             settings.set_int("window.y", p.position->y);
    return ok;
}

void WindowPlacementKeeper::on_event(const InputEvent& event, float scale) {
    if (const auto* r = std::get_if<ResizeEvent>(&event)) {
        // Rounded after scaling: 1080 drawable pixels at scale 0.5 become 540 window units.
        const glm::ivec2 size(glm::round(glm::vec2(r->size) * scale));
        if (size == current_.size) return;
        current_.size = size;
    } else if (const auto* m = std::get_if<WindowMovedEvent>(&event)) {
        if (current_.position == m->position) return;
        current_.position = m->position;
    } else {
        return;
    }
    dirty_ = true;
    since_change_ = 0;
}

bool WindowPlacementKeeper::update(SettingsStore& settings, float delta) {
    if (!dirty_) return false;
    // A NaN, infinite or negative delta adds nothing, so one bad frame time cannot spoil the sum.
    if (std::isfinite(delta) && delta > 0) since_change_ += delta;
    if (since_change_ < quiet_) return false;
    // Cleared whatever the save returns, so a refused size is not tried again every frame; the
    // next change sets it again.
    dirty_ = false;
    return save_window_placement(settings, current_);
}

void remember_window_placement(Runtime& runtime, WindowPlacement start) {
    auto keeper = std::make_shared<WindowPlacementKeeper>(start);
    runtime.add_late_pass([keeper](Runtime& rt, float delta) {
        // Resizes arrive in drawable pixels, more than window units on a HiDPI screen.
        const float scale = 1 / std::max(0.01f, rt.backend().window_scale());
        for (const InputEvent& e : rt.input().events()) keeper->on_event(e, scale);
        keeper->update(rt.settings(), delta);
    });
}

}  // namespace platform
