/*
 * Turns the page's input events into calls on Input and works out the size the canvas is drawn at.
 * translate_event chooses a branch by the event's type, maps positions through to_drawable and
 * reports presses both as pointer and as touch. A key goes out first as a key and then as the text
 * it types, if any. The click counter is owned by the caller and is the one thing that carries
 * over between events here.
 */
#include "platform/web/browser_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace platform::web {
namespace {

Key named_key(const std::string& key) {
    // Some keys are listed twice because older browsers send other names, such as "Esc" or "Left".
    static const std::pair<const char*, Key> kNamed[] = {{" ", Key::Space},
                                                         {"Spacebar", Key::Space},
                                                         {"Enter", Key::Enter},
                                                         {"Escape", Key::Escape},
                                                         {"Esc", Key::Escape},
                                                         {"Tab", Key::Tab},
                                                         {"Backspace", Key::Backspace},
                                                         {"Delete", Key::Delete},
                                                         {"Del", Key::Delete},
                                                         {"ArrowLeft", Key::Left},
                                                         {"Left", Key::Left},
                                                         {"ArrowRight", Key::Right},
                                                         {"Right", Key::Right},
                                                         {"ArrowUp", Key::Up},
                                                         {"Up", Key::Up},
                                                         {"ArrowDown", Key::Down},
                                                         {"Down", Key::Down},
                                                         {"Home", Key::Home},
                                                         {"End", Key::End},
                                                         {"PageUp", Key::PageUp},
                                                         {"PageDown", Key::PageDown}};
    for (const auto& [name, k] : kNamed)
        if (key == name) return k;
    // At least two characters, so the letter "F" itself is left to character_key.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (std::size_t i = 1; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9') return Key::Unknown;
            n = n * 10 + (key[i] - '0');
        }
        // "F12" gives n = 12 and so the key 11 after F1, which needs F1 to F12 to be consecutive
        // in Key. "F0" and "F13" end as Unknown.
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::Unknown;
}

Key character_key(const std::string& key) {
    // The size is in bytes, so a letter such as "é", two bytes in UTF-8, is not taken here and
    // falls to code_key.
    if (key.size() != 1) return Key::Unknown;
    const char c = key[0];
    if (c >= '0' && c <= '9') return digit_key(c - '0');
    return letter_key(c);
}

Key code_key(const std::string& code) {
    // Gives what follows the prefix, or "" when the code does not start with it, so the length
    // test below covers both cases. "NumpadAdd" leaves "Add", which is too long, and ends as
    // Unknown.
    const auto tail = [&](const char* prefix) -> std::string {
        const std::string p(prefix);
        return code.rfind(p, 0) == 0 ? code.substr(p.size()) : std::string();
    };
    if (auto letter = tail("Key"); letter.size() == 1) return letter_key(letter[0]);
    if (auto digit = tail("Digit"); digit.size() == 1) return character_key(digit);
    if (auto pad = tail("Numpad"); pad.size() == 1) return character_key(pad);
    if (code == "NumpadEnter") return Key::Enter;
    return Key::Unknown;
}

// The number of UTF-8 code points in `s`, or -1 when it is not valid UTF-8.
int code_points(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 110 starts two bytes, 1110 three, 11110
        // four. A continuation byte (10) in first place gives 0 and is refused.
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 0;
        // Tested before the loop below, which would otherwise read past the end of a string cut
        // off inside a character.
        if (len == 0 || i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return -1;
        i += len;
    }
    return n;
}

}  // namespace

int ClickCounter::press(double time_ms, glm::vec2 client) {
    const bool near = glm::length(client - last_point_) <= kSlop;
    const double gap = time_ms - last_time_;
    // Each press is measured against the one before it, not against the first of the series:
    // presses at 0, 400 and 800 ms in one place count 1, 2, 3. A clock that goes backwards starts
    // again at 1, and so does the very first press, because the initial point is far away.
    count_ = near && gap >= 0 && gap <= kIntervalMs ? count_ + 1 : 1;
    last_time_ = time_ms;
    last_point_ = client;
    return count_;
}

Key translate_key(const std::string& key, const std::string& code) {
    // The user's layout comes before the physical key: where the key marked A sends "a" with code
    // "KeyQ", the "a" decides.
    if (Key k = named_key(key); k != Key::Unknown) return k;
    if (Key k = character_key(key); k != Key::Unknown) return k;
    return code_key(code);
}

KeyMods translate_mods(const KeyInput& key) {
    return KeyMods{key.ctrl || key.meta, key.shift, key.alt};
}

std::string typed_text(const KeyInput& key) {
    if (key.meta || (key.ctrl && !key.alt)) return {};
    // Names such as "Enter" have several code points and drop out here, while "é" passes as one.
    // An empty key counts 0, so key[0] below exists.
    if (code_points(key.key) != 1) return {};
    const auto c = static_cast<unsigned char>(key.key[0]);
    if (c < 0x20 || c == 0x7f) return {};
    return key.key;
}

// With offset (10, 20), CSS size 400x300 and drawable 800x600, client (110, 70) is (100, 50)
// inside the canvas and becomes (200, 500). A canvas with no CSS size uses a scale of 1 rather
// than dividing by zero.
glm::vec2 to_drawable(glm::vec2 client, const CanvasMetrics& m) {
    const float sx = m.css_size.x > 0 ? static_cast<float>(m.drawable.x) / m.css_size.x : 1;
    const float sy = m.css_size.y > 0 ? static_cast<float>(m.drawable.y) / m.css_size.y : 1;
    const glm::vec2 local = client - m.offset;
    return {local.x * sx, static_cast<float>(m.drawable.y) - local.y * sy};
}

glm::vec2 wheel_notches(const WheelInput& w) {
    float per_notch = 100;
    if (w.mode == WheelMode::Line) per_notch = 3;
    if (w.mode == WheelMode::Page) per_notch = 1;
    // DOM deltas grow downwards, so y changes sign: 200 pixels down is -2 notches, and so are 6
    // lines.
    return {w.delta.x / per_notch, -w.delta.y / per_notch};
}

int finger_id(long touch_id) {
    // In C++ the remainder of a negative number is negative, hence the second step: -1 becomes 999
    // and then id 1000. Results lie in 1 to 1000, which leaves 0 for the mouse.
    return 1 + static_cast<int>(((touch_id % 1000) + 1000) % 1000);
}

void translate_event(const BrowserEvent& event, const CanvasMetrics& m, ClickCounter& clicks,
                     Input& input) {
    if (const auto* b = std::get_if<MouseButtonInput>(&event)) {
        if (b->button != 0) return;
        const glm::vec2 p = to_drawable(b->client, m);
        if (b->down) {
            // The click distance is measured in CSS pixels, so the counter gets the client point
            // and not the drawable one.
            input.pointer_down(p, clicks.press(b->time_ms, b->client));
            input.touch_down(0, p);
        } else {
            input.pointer_up(p);
            input.touch_up(0, p);
        }
    } else if (const auto* mv = std::get_if<MouseMoveInput>(&event)) {
        const glm::vec2 p = to_drawable(mv->client, m);
        input.pointer_move(p);
        // Hovering moves only the pointer; finger 0 moves while the main button is held.
        if (mv->buttons & 1) input.touch_move(0, p);
    } else if (const auto* w = std::get_if<WheelInput>(&event)) {
        // The pointer goes to the event's place first, so it is already there when the wheel call
        // arrives.
        input.pointer_move(to_drawable(w->client, m));
        input.wheel(wheel_notches(*w));
    } else if (const auto* t = std::get_if<TouchInput>(&event)) {
        for (const TouchPoint& tp : t->changed) {
            const glm::vec2 p = to_drawable(tp.client, m);
            const int id = finger_id(tp.id);
            switch (t->phase) {
                case TouchInputPhase::Start:
                    // Each finger keeps its own touch id, but all of them drive the one pointer,
                    // with a click count of 1.
                    input.touch_down(id, p), input.pointer_down(p, 1, true);
                    break;
                case TouchInputPhase::Move:
                    input.touch_move(id, p), input.pointer_move(p, true);
                    break;
                case TouchInputPhase::End:
                    input.touch_up(id, p), input.pointer_up(p, true);
                    break;
                case TouchInputPhase::Cancel:
                    // A cancelled touch still releases the pointer, which would otherwise stay
                    // down.
                    input.touch_cancel(id), input.pointer_up(p, true);
                    break;
            }
        }
    } else if (const auto* k = std::get_if<KeyInput>(&event)) {
        input.key_down(translate_key(k->key, k->code), translate_mods(*k), k->repeat);
        // Repeats are not filtered out, so a held key goes on typing.
        if (std::string text = typed_text(*k); !text.empty()) input.text_typed(text);
    }
}

glm::ivec2 drawable_size(glm::vec2 css, double ratio, int max_side) {
    // Written as a negated test so that NaN, for which every comparison is false, also becomes 1.
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    const auto side = [&](float v) {
        const double px = std::isfinite(v) ? std::round(static_cast<double>(v) * ratio) : 1;
        // Clamped while still a double, because converting a value too large for int is undefined.
        // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
        return static_cast<int>(std::clamp(px, 1.0, static_cast<double>(std::max(1, max_side))));
    };
    return {side(css.x), side(css.y)};
}

double drawing_pixel_ratio(double device_pixel_ratio, bool software_renderer) {
    if (!(device_pixel_ratio > 0) || !std::isfinite(device_pixel_ratio)) return 1;
    // This is only an upper limit: 3 becomes 2, or 1 in software, while 0.8 stays 0.8 in both
    // cases.
    return std::min(device_pixel_ratio, software_renderer ? 1.0 : 2.0);
}

bool is_software_renderer(std::string_view renderer) {
    std::string lower(renderer);
    // Lowered first so that "SwiftShader" inside a longer name is found; the unsigned char
    // parameter keeps bytes above 127 valid for tolower.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"swiftshader", "llvmpipe", "softpipe", "software"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace platform::web
