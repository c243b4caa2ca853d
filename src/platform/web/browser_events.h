#pragma once
// Browser input events to platform input: plain structs holding what the page's DOM events
// carry (filled by the web backend from html5.h callbacks) and pure functions that turn them
// into Input calls, so the translation is tested natively. Client coordinates (CSS pixels,
// top left, y down) become drawable pixels (bottom left, y up).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input.h"
#include "platform/input_events.h"

namespace platform::web {

// Where the canvas is: its top-left corner in client CSS pixels, its CSS size and its
// drawable size in pixels.
struct CanvasMetrics {
    glm::vec2 offset{0};
    glm::vec2 css_size{1};
    glm::ivec2 drawable{1};
};

struct MouseButtonInput {
    bool down = true;
    int button = 0;  // 0: the main button
    glm::vec2 client{0};
    double time_ms = 0;
};

struct MouseMoveInput {
    glm::vec2 client{0};
    int buttons = 0;  // bit 0: the main button held
};

// deltaMode of a DOM wheel event.
enum class WheelMode { Pixel = 0, Line = 1, Page = 2 };

struct WheelInput {
    glm::vec2 delta{0};  // DOM deltas: y > 0 scrolls down
    WheelMode mode = WheelMode::Pixel;
    glm::vec2 client{0};
};

enum class TouchInputPhase { Start, Move, End, Cancel };

struct TouchPoint {
    long id = 0;
    glm::vec2 client{0};
};

// One DOM touch event: its changed touches.
struct TouchInput {
    TouchInputPhase phase = TouchInputPhase::Start;
    std::vector<TouchPoint> changed;
};

// A keydown: KeyboardEvent.key and .code with the modifier flags.
struct KeyInput {
    std::string key;
    std::string code;
    bool ctrl = false, shift = false, alt = false, meta = false;
    bool repeat = false;
};

using BrowserEvent =
    std::variant<MouseButtonInput, MouseMoveInput, WheelInput, TouchInput, KeyInput>;

// Counts the presses of a multiple click: a press within 500 ms and 6 CSS pixels of the
// previous one counts one more.
class ClickCounter {
  public:
    static constexpr double kIntervalMs = 500;
    static constexpr float kSlop = 6;
    int press(double time_ms, glm::vec2 client);

  private:
    double last_time_ = -1e9;
    glm::vec2 last_point_{-1e9f};
    int count_ = 0;
};

// The key from KeyboardEvent.key (the character of the user's layout), else from .code (the
// physical key, e.g. "Digit1" for shift+1 giving "!").
Key translate_key(const std::string& key, const std::string& code);
// The Meta (command) key counts as Ctrl, for shortcuts on a Mac.
KeyMods translate_mods(const KeyInput& key);
// The text a keydown types: its key when that is one printable character without Ctrl or
// Meta held (AltGr may come as Ctrl+Alt and types); empty otherwise.
std::string typed_text(const KeyInput& key);
glm::vec2 to_drawable(glm::vec2 client, const CanvasMetrics& m);
// Wheel deltas in notches (y > 0 away from the user): 100 pixels, 3 lines or a page each.
glm::vec2 wheel_notches(const WheelInput& wheel);
// Finger ids start after the mouse, as on the desktop.
int finger_id(long touch_id);

// Feeds one event to `input`.
void translate_event(const BrowserEvent& event, const CanvasMetrics& m, ClickCounter& clicks,
                     Input& input);

// The drawable size of a canvas of `css` CSS pixels at a device pixel ratio: rounded, at
// least 1 and at most `max_side` on each side; a ratio that is not positive counts as 1.
glm::ivec2 drawable_size(glm::vec2 css, double device_pixel_ratio, int max_side = 8192);

// The pixel ratio the canvas is drawn at: the device's, but at most 2 (a finer picture is not
// seen on a phone, and costs four times the pixels of 1 at a ratio of 3), and 1 on a software
// renderer, where every pixel is drawn by the page's processor. A ratio that is not positive
// counts as 1.
double drawing_pixel_ratio(double device_pixel_ratio, bool software_renderer);
// Whether a WebGL renderer's name is one that draws on the processor (SwiftShader, llvmpipe,
// softpipe, or one that says "software").
bool is_software_renderer(std::string_view renderer);

}  // namespace platform::web
