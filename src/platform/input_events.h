#pragma once
// Desktop input events of one frame, in the order they happened: keys with modifiers, the
// wheel, pointer drags and double clicks, window resizes and moves. A backend translates
// its native events into Input's event side; screens read Input::events() or subscribe
// with Runtime::add_input_handler().
#include <string>
#include <variant>

#include <glm/glm.hpp>

namespace platform {

enum class Key {
    Unknown,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// Key::Digit0 + n for 0..9, Key::A + n for a letter (either case); Unknown otherwise.
Key digit_key(int digit);
Key letter_key(char letter);
// A short English name ("Space", "Left", "F1", "5", "C"), for tooltips and logs.
std::string key_name(Key key);

struct KeyMods {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyMods&) const = default;
};

struct KeyEvent {
    Key key = Key::Unknown;
    KeyMods mods;
    bool repeat = false;  // held down: the system's auto-repeat
};

// Wheel turns: y > 0 away from the user (scroll up / zoom in), x > 0 to the right; in
// notches (a mouse wheel gives whole ones, a touchpad fractions).
struct WheelEvent {
    glm::vec2 delta{0};
    glm::vec2 position{0};  // the pointer, screen pixels
};

enum class DragPhase { Began, Moved, Ended };

// The pointer moving with the button held, once it left the press point by more than
// Input::kDragThreshold pixels. `delta` is the move since the previous drag event.
struct DragEvent {
    DragPhase phase = DragPhase::Began;
    glm::vec2 start{0};
    glm::vec2 position{0};
    glm::vec2 delta{0};
};

struct DoubleClickEvent {
    glm::vec2 position{0};
};

// The drawable size changed (pixels).
struct ResizeEvent {
    glm::ivec2 size{0};
};

// The window's top-left corner moved on the desktop.
struct WindowMovedEvent {
    glm::ivec2 position{0};
};

using InputEvent =
    std::variant<KeyEvent, WheelEvent, DragEvent, DoubleClickEvent, ResizeEvent, WindowMovedEvent>;

}  // namespace platform
