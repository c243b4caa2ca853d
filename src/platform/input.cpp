/*
 * Turns raw touch, pointer, text, key and window input into one steady state per frame. The event
 * side appends to queue_; begin_frame() clears the per-frame state and replays the queue in order
 * through apply(), which can refuse an event so that a beginning and its end do not land in the
 * same frame. Refused events go back into queue_ for the next call. The frame side then reads what
 * the replay left behind. The screen size is the exception: it changes at once, and only its
 * ResizeEvent waits for the replay.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr std::size_t kMaxTypedBytes = 256;
// Limits the events carried over to a later frame, and is the size of events_ at which a frame
// stops taking desktop events. What exceeds it is dropped.
constexpr std::size_t kMaxQueuedEvents = 4096;
constexpr std::size_t kMaxTouches = 32;
}  // namespace

void Input::touch_down(int finger, glm::vec2 p) {
    queue_.push_back({Kind::Down, finger, p, {}});
}
void Input::touch_move(int finger, glm::vec2 p) {
    queue_.push_back({Kind::Move, finger, p, {}});
}
void Input::touch_up(int finger, glm::vec2 p) {
    queue_.push_back({Kind::Up, finger, p, {}});
}
void Input::touch_cancel(int finger) {
    queue_.push_back({Kind::Cancel, finger, {}, {}});
}
void Input::pointer_move(glm::vec2 p, bool by_touch) {
    queue_.push_back({Kind::PointerMove, 0, p, {}, {}, by_touch});
}
void Input::pointer_down(glm::vec2 p, int clicks, bool by_touch) {
    queue_.push_back({Kind::PointerDown, clicks, p, {}, {}, by_touch});
}
void Input::pointer_up(glm::vec2 p, bool by_touch) {
    queue_.push_back({Kind::PointerUp, 0, p, {}, {}, by_touch});
}
void Input::text_typed(std::string_view utf8) {
    queue_.push_back({Kind::Text, 0, {}, std::string(utf8.substr(0, kMaxTypedBytes))});
}
void Input::key_pressed() {
    queue_.push_back({Kind::Key, 0, {}, {}});
}
void Input::key_down(Key key, KeyMods mods, bool repeat) {
    // The Key event is queued on its own, so a fresh press of an unmapped key still sets
    // any_key_pressed() although it yields no KeyEvent.
    if (!repeat) key_pressed();
    if (key != Key::Unknown)
        queue_.push_back({Kind::Desktop, 0, {}, {}, KeyEvent{key, mods, repeat}});
}
void Input::wheel(glm::vec2 delta) {
    // A single NaN or infinite turn would spoil the whole sum in wheel_delta().
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || delta == glm::vec2(0)) return;
    queue_.push_back({Kind::Desktop, 0, {}, {}, WheelEvent{delta, {}}});
}
void Input::set_screen_size(int width, int height) {
    // Clamped before the comparison, so going from 1x1 to 0x0 counts as no change and queues no
    // ResizeEvent.
    const glm::ivec2 size{std::max(1, width), std::max(1, height)};
    if (size != screen_) queue_.push_back({Kind::Desktop, 0, {}, {}, ResizeEvent{size}});
    screen_ = size;
}
void Input::window_moved(glm::ivec2 position) {
    queue_.push_back({Kind::Desktop, 0, {}, {}, WindowMovedEvent{position}});
}

bool Input::key_pressed(Key key, KeyMods mods) const {
    for (const InputEvent& e : events_)
        if (const auto* k = std::get_if<KeyEvent>(&e); k && k->key == key && k->mods == mods)
            return true;
    return false;
}

glm::vec2 Input::wheel_delta() const {
    glm::vec2 sum(0);
    for (const InputEvent& e : events_)
        if (const auto* w = std::get_if<WheelEvent>(&e)) sum += w->delta;
    return sum;
}

// Follows the held pointer: a drag begins past the threshold and ends with the release.
void Input::drag_to(glm::vec2 p, bool released) {
    // With a press at (100, 100), a move to (104, 104) is about 5.7 pixels away and stays a click;
    // (105, 105) is about 7.1 away and begins a drag with delta (5, 5). A release never begins a
    // drag, however far it lands from the press.
    if (!dragging_ && glm::length(p - press_point_) > kDragThreshold && !released) {
        dragging_ = true;
        events_.push_back(DragEvent{DragPhase::Began, press_point_, p, p - press_point_});
        last_drag_ = p;
        return;
    }
    if (!dragging_) return;
    // The end is reported even if the pointer stayed put, while a repeated position gives no Moved
    // event.
    if (released || p != last_drag_)
        events_.push_back(DragEvent{released ? DragPhase::Ended : DragPhase::Moved, press_point_, p,
                                    p - last_drag_});
    last_drag_ = p;
    if (released) dragging_ = false;
}

// Applies one event; false when it must wait for the next frame.
bool Input::apply(const Event& e) {
    auto find = [&](int finger) {
        return std::find_if(tracked_.begin(), tracked_.end(),
                            [finger](const Tracked& t) { return t.touch.finger_id == finger; });
    };
    switch (e.kind) {
        case Kind::Down: {
            auto it = find(e.finger);
            if (it != tracked_.end()) {
                // A finger id cannot begin twice; end the old touch first.
                if (it->touch.phase == TouchPhase::Began) return false;
                if (it->touch.phase == TouchPhase::Ended) return false;
                // The old touch was still held: it shows as Ended this frame, and the new one
                // waits until begin_frame() has erased it.
                it->touch.phase = TouchPhase::Ended;
                return false;
            }
            // Consumed, not deferred: a finger beyond the limit stays untracked, so its later
            // moves and its release find nothing and are consumed too.
            if (tracked_.size() >= kMaxTouches) return true;
            tracked_.push_back({{e.finger, TouchPhase::Began, e.position, {0, 0}}, e.position});
            return true;
        }
        case Kind::Move: {
            auto it = find(e.finger);
            if (it == tracked_.end()) return true;
            if (it->touch.phase == TouchPhase::Ended || it->touch.phase == TouchPhase::Canceled)
                return false;
            // A touch that moves in its first frame stays Began with a zero delta; the next frame
            // measures from the position reached here.
            it->touch.position = e.position;
            return true;
        }
        case Kind::Up:
        case Kind::Cancel: {
            auto it = find(e.finger);
            if (it == tracked_.end()) return true;
            const TouchPhase p = it->touch.phase;
            if (p == TouchPhase::Began || p == TouchPhase::Ended || p == TouchPhase::Canceled)
                return false;
            // A cancel carries no position, so the touch keeps its last one.
            if (e.kind == Kind::Up) it->touch.position = e.position;
            it->touch.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::PointerMove:
            pointer_ = e.position;
            by_touch_ = e.by_touch;
            if (held_) drag_to(e.position, false);
            return true;
        case Kind::PointerDown:
            // One press or release per frame: a quick second click waits, otherwise the flags
            // would merge both clicks into one.
            if (released_ || pressed_) return false;
            pointer_ = press_point_ = e.position;
            by_touch_ = e.by_touch;
            held_ = pressed_ = true;
            if (e.finger >= 2) events_.push_back(DoubleClickEvent{e.position});
            return true;
        case Kind::PointerUp:
            if (pressed_ || released_) return false;
            if (!held_) return true;
            pointer_ = e.position;
            drag_to(e.position, true);
            held_ = false;
            released_ = true;
            return true;
        case Kind::Text:
            // Text that does not fit is dropped whole: after 200 bytes a piece of 100 is lost, but
            // a following one of 20 is still added.
            if (typed_.size() + e.text.size() <= kMaxTypedBytes) typed_ += e.text;
            return true;
        case Kind::Key:
            key_ = true;
            return true;
        case Kind::Desktop:
            if (events_.size() >= kMaxQueuedEvents) return true;
            events_.push_back(e.desktop);
            // Uses the pointer as replayed so far, so moves queued before the wheel turn count and
            // later ones do not.
            if (auto* w = std::get_if<WheelEvent>(&events_.back())) w->position = pointer_;
            return true;
    }
    return true;
}

void Input::begin_frame() {
    // Finished touches were visible for one frame through touches(); erasing them before the
    // replay frees their ids for a new Down.
    std::erase_if(tracked_, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : tracked_) {
        t.frame_start = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }
    pressed_ = released_ = key_ = false;
    typed_.clear();
    events_.clear();

    std::vector<Event> later;
    std::vector<int> blocked;  // fingers whose events wait, to keep their order
    bool pointer_blocked = false;
    for (Event& e : queue_) {
        const bool pointer =
            e.kind == Kind::PointerDown || e.kind == Kind::PointerUp || e.kind == Kind::PointerMove;
        const bool touch = e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up ||
                           e.kind == Kind::Cancel;
        // Once an event waits, the later ones of the same finger, or of the pointer, wait as well,
        // while other input goes on. Down, Up, Down of one finger in a single queue thus takes
        // three frames: Began, then Ended, then Began again.
        const bool waits = (pointer && pointer_blocked) ||
                           (touch && std::count(blocked.begin(), blocked.end(), e.finger));
        if (waits || !apply(e)) {
            if (pointer) pointer_blocked = true;
            if (touch) blocked.push_back(e.finger);
            if (later.size() < kMaxQueuedEvents) later.push_back(std::move(e));
        }
    }
    queue_ = std::move(later);

    touches_.clear();
    for (Tracked& t : tracked_) {
        Touch& touch = t.touch;
        // Several moves collapse into one net delta: x going 10, 14, 12 within a frame gives 2,
        // and a return to 10 leaves the touch Stationary.
        touch.delta_position =
            touch.phase == TouchPhase::Began ? glm::vec2(0) : touch.position - t.frame_start;
        if (touch.phase == TouchPhase::Stationary && touch.delta_position != glm::vec2(0))
            touch.phase = TouchPhase::Moved;
        touches_.push_back(touch);
    }
}

}  // namespace platform
