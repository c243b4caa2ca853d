/*
 * Turns SDL events into calls on Input. Positions are converted from SDL's top-left origin to
 * drawable pixels with the origin at the bottom left, and keys to the platform's own codes. Mouse
 * and fingers both feed the pointer and the touch calls, so code that reads either kind works with
 * both devices. translate_event() is the entry point and uses the other functions.
 */
#include "platform/sdl/event_translation.h"

namespace platform::sdl {

// Letters, digits and function keys are mapped by their distance from the first of the range,
// which needs Key::F1 to Key::F12 to be consecutive as well. Codes without a counterpart become
// Key::Unknown.
Key translate_key(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return letter_key(static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return digit_key(k - SDLK_0);
    // Keypad 0 follows keypad 9 in SDL's numbering, so it does not fit this range and has its own
    // case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return digit_key(1 + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        default:
            return Key::Unknown;
    }
}

// Each SDL mask covers the left and the right key, so either one sets the flag.
KeyMods translate_mods(Uint16 mod) {
    return KeyMods{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0};
}

// Scales window units to drawable pixels, which differ on high-density displays, and turns y over.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of
// 0 falls back to a scale of 1.
glm::vec2 to_drawable(float x, float y, const WindowMetrics& m) {
    const float sx = m.window.x > 0 ? static_cast<float>(m.drawable.x) / m.window.x : 1;
    const float sy = m.window.y > 0 ? static_cast<float>(m.drawable.y) / m.window.y : 1;
    return {x * sx, static_cast<float>(m.drawable.y) - y * sy};
}

// Returns true just for the quit event; everything else is passed to `input` or ignored.
bool translate_event(const SDL_Event& e, const WindowMetrics& m, Input& input) {
    // A touch the system also reports as mouse events (or the reverse) is taken once, as
    // what it is.
    const bool fromTouch = ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                            e.button.which == SDL_TOUCH_MOUSEID) ||
                           (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID);
    const bool fromMouse =
        (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) &&
        e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    // Without this, one tap could arrive twice, as a finger and as a mouse press.
    if (fromTouch || fromMouse) return false;
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = to_drawable(e.button.x, e.button.y, m);
                input.pointer_down(p, e.button.clicks);
                // The left button doubles as touch 0, an id that fingers do not use.
                input.touch_down(0, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = to_drawable(e.button.x, e.button.y, m);
                input.pointer_up(p);
                input.touch_up(0, p);
            }
            break;
        case SDL_MOUSEMOTION: {
            const glm::vec2 p = to_drawable(e.motion.x, e.motion.y, m);
            input.pointer_move(p);
            // The pointer follows every motion, but a touch exists only while the button is held,
            // so hovering does not move touch 0.
            if (e.motion.state & SDL_BUTTON_LMASK) input.touch_move(0, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            glm::vec2 d(e.wheel.preciseX, e.wheel.preciseY);
            // Falls back to whole wheel steps when the precise values are both zero.
            if (d == glm::vec2(0)) d = glm::vec2(e.wheel.x, e.wheel.y);
            // SDL reports flipped scrolling with opposite signs; negating gives all devices one
            // direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            input.wheel(d);
            break;
        }
        // Finger positions are fractions, so they scale straight by the drawable size without
        // to_drawable(). On 1600x1200, (0.25, 0.25) becomes (400, 900).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window; finger ids start after the mouse.
            const glm::vec2 p(e.tfinger.x * m.drawable.x, (1 - e.tfinger.y) * m.drawable.y);
            // Brings SDL's 64-bit finger id into a small int range above 0: id 1007 becomes 8.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
            // Each finger also moves the one pointer, so with several fingers down the pointer
            // takes the position of the latest event.
            if (e.type == SDL_FINGERDOWN) input.touch_down(id, p), input.pointer_down(p);
            if (e.type == SDL_FINGERMOTION) input.touch_move(id, p), input.pointer_move(p);
            if (e.type == SDL_FINGERUP) input.touch_up(id, p), input.pointer_up(p);
            break;
        }
        // Typed characters come from this event, already composed by the keyboard layout or input
        // method; SDL_KEYDOWN reports the key itself.
        case SDL_TEXTINPUT:
            input.text_typed(e.text.text);
            break;
        case SDL_KEYDOWN:
            // Unknown keys are passed on too, and held keys arrive repeatedly with the last
            // argument true.
            input.key_down(translate_key(e.key.keysym.sym), translate_mods(e.key.keysym.mod),
                           e.key.repeat != 0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED)
                input.window_moved({e.window.data1, e.window.data2});
            break;
        default:
            break;
    }
    return false;
}

}  // namespace platform::sdl
