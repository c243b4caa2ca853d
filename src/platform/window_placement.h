#pragma once
// Remembers the window's size and position in the settings store ("window.width",
// "window.height", "window.x", "window.y"), so the next start opens where the last ended.
#include <optional>

#include <glm/glm.hpp>

#include "platform/input_events.h"
#include "platform/settings_store.h"

namespace platform {

class Runtime;

struct WindowPlacement {
    glm::ivec2 size{540, 960};           // window units
    std::optional<glm::ivec2> position;  // top-left corner; empty: let the system place it
};

// The remembered placement; empty when none is stored or the size is out of range
// (kMinSide..kMaxSide on each side).
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 16384;
std::optional<WindowPlacement> load_window_placement(const SettingsStore& settings);
bool save_window_placement(SettingsStore& settings, const WindowPlacement& placement);

// Follows a window's resize and move events and stores the placement once it has been still
// for `quiet_seconds` (a resize by dragging the border writes once, not every frame).
class WindowPlacementKeeper {
  public:
    explicit WindowPlacementKeeper(WindowPlacement start, float quiet_seconds = 0.5f)
        : current_(start), quiet_(quiet_seconds) {}
    // `scale`: window units per drawable pixel (resize events come in drawable pixels).
    void on_event(const InputEvent& event, float scale = 1);
    // Advances time; saves when a change has settled. True when it saved.
    bool update(SettingsStore& settings, float delta_seconds);
    const WindowPlacement& placement() const { return current_; }

  private:
    WindowPlacement current_;
    float quiet_;
    float since_change_ = 0;
    bool dirty_ = false;
};

// Keeps the placement of the runtime's window from now on (a late pass on the runtime).
void remember_window_placement(Runtime& runtime, WindowPlacement start);

}  // namespace platform
