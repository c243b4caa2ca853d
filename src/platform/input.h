#pragma once
// Pointer, touch and key input of one frame. A backend (or a test) queues raw events at any
// time; begin_frame() turns the queue into this frame's state and its list of desktop
// events (input_events.h). Screen positions are pixels with the origin at the bottom left
// and y up.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input_events.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    glm::vec2 delta_position{0};  // change since the previous frame
};

class Input {
  public:
    // How far (pixels) the held pointer must move before it drags.
    static constexpr float kDragThreshold = 6;

    // Event side (backend, tests).
    void touch_down(int finger, glm::vec2 position);
    void touch_move(int finger, glm::vec2 position);
    void touch_up(int finger, glm::vec2 position);
    void touch_cancel(int finger);
    // `by_touch`: the pointer follows a finger (a browser's touch), not a mouse.
    void pointer_move(glm::vec2 position, bool by_touch = false);
    // `clicks`: 2 for the second press of a double click (the backend's count).
    void pointer_down(glm::vec2 position, int clicks = 1, bool by_touch = false);
    void pointer_up(glm::vec2 position, bool by_touch = false);
    void text_typed(std::string_view utf8);
    void key_pressed();
    // A key press (a fresh one also counts for any_key_pressed()).
    void key_down(Key key, KeyMods mods = {}, bool repeat = false);
    void wheel(glm::vec2 delta);
    // The drawable size; a change shows as a ResizeEvent in the next frame.
    void set_screen_size(int width, int height);
    void window_moved(glm::ivec2 position);

    // Applies the queued events. A touch or press that begins and ends between two frames
    // still shows its beginning in one frame and its end in the next.
    void begin_frame();

    // Frame side (the app).
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    glm::vec2 pointer_position() const { return pointer_; }
    bool pointer_held() const { return held_; }
    // Whether the pointer's last move or press came from a finger: nothing hovers then.
    bool pointer_by_touch() const { return by_touch_; }
    bool pointer_pressed_this_frame() const { return pressed_; }
    bool pointer_released_this_frame() const { return released_; }
    const std::string& typed_text() const { return typed_; }
    bool any_key_pressed() const { return key_; }
    glm::ivec2 screen_size() const { return screen_; }
    // This frame's desktop events, in order.
    const std::vector<InputEvent>& events() const { return events_; }
    // Whether the key was pressed this frame with exactly these modifiers (repeats count).
    bool key_pressed(Key key, KeyMods mods = {}) const;
    // The wheel turns of this frame, summed.
    glm::vec2 wheel_delta() const;
    bool dragging() const { return dragging_; }

  private:
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        PointerMove,
        PointerDown,
        PointerUp,
        Text,
        Key,
        Desktop
    };
    struct Event {
        Kind kind;
        int finger = 0;  // touches: the finger; PointerDown: the click count
        glm::vec2 position{0};
        std::string text;
        InputEvent desktop{};
        bool by_touch = false;
    };
    struct Tracked {
        Touch touch;
        glm::vec2 frame_start{0};
    };
    bool apply(const Event& e);
    void drag_to(glm::vec2 position, bool released);

    std::vector<Event> queue_;
    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
    glm::vec2 pointer_{0};
    bool held_ = false;
    bool by_touch_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::string typed_;
    bool key_ = false;
    glm::ivec2 screen_{540, 960};
    std::vector<InputEvent> events_;
    glm::vec2 press_point_{0};
    glm::vec2 last_drag_{0};
    bool dragging_ = false;
};

}  // namespace platform
