// SDL events built by hand, translated without a display.
#include "platform/sdl/event_translation.h"

#include <cstring>

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// A 540 x 960 window on a 2x HiDPI drawable.
const WindowMetrics kHiDpi{{540, 960}, {1080, 1920}};

// Builds a key press. SDL_Event is a union, so it is zeroed first and only the fields of the
// chosen type are filled in; the defaults describe a first press without modifiers.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Takes window coordinates as SDL counts them, with y growing downwards from the top. clicks
// carries SDL's own click count, where 2 marks the second press of a double click.
SDL_Event button(Uint32 type, int x, int y, Uint8 clicks = 1, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

// state is a mask of the buttons held during the move, such as SDL_BUTTON_LMASK, and not a button
// number.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

TEST(EventTranslation, KeyCodesAndModifiers) {
    const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_SPACE, Key::Space},
                                                {SDLK_LEFT, Key::Left},
                                                {SDLK_RIGHT, Key::Right},
                                                {SDLK_UP, Key::Up},
                                                {SDLK_DOWN, Key::Down},
                                                {SDLK_HOME, Key::Home},
                                                {SDLK_END, Key::End},
                                                {SDLK_ESCAPE, Key::Escape},
                                                {SDLK_F1, Key::F1},
                                                {SDLK_F12, Key::F12},
                                                {SDLK_TAB, Key::Tab},
                                                {SDLK_RETURN, Key::Enter},
                                                {SDLK_KP_ENTER, Key::Enter},
                                                {SDLK_0, Key::Digit0},
                                                {SDLK_6, Key::Digit6},
                                                {SDLK_KP_1, Key::Digit1},
                                                {SDLK_KP_0, Key::Digit0},
                                                {SDLK_a, Key::A},
                                                {SDLK_c, Key::C},
                                                {SDLK_z, Key::Z},
                                                {SDLK_PAGEUP, Key::PageUp},
                                                {SDLK_CAPSLOCK, Key::Unknown}};
    // Several SDL keys may share one Key: both Enter keys give Enter, and keypad digits give the
    // plain digits. A key without a counterpart gives Unknown.
    for (const auto& [sym, k] : keys) EXPECT_EQ(translate_key(sym), k) << SDL_GetKeyName(sym);
    // Left and right variants fold into one flag. Num lock is dropped below, so leaving it on does
    // not change which modifiers are reported.
    EXPECT_EQ(translate_mods(KMOD_LCTRL), (KeyMods{.ctrl = true}));
    EXPECT_EQ(translate_mods(KMOD_RSHIFT | KMOD_RCTRL), (KeyMods{.ctrl = true, .shift = true}));
    EXPECT_EQ(translate_mods(KMOD_LALT | KMOD_NUM), (KeyMods{.alt = true}));

    Input in;
    for (const SDL_Event& e :
         {key(SDLK_c, KMOD_LCTRL), key(SDLK_LEFT, KMOD_NONE, true), key(SDLK_CAPSLOCK)})
        EXPECT_FALSE(translate_event(e, kHiDpi, in));
    // Translated events are queued in the Input. The test reads them after begin_frame(), which
    // makes them the current frame's state.
    in.begin_frame();
    EXPECT_TRUE(in.key_pressed(Key::C, {.ctrl = true}));
    EXPECT_TRUE(in.key_pressed(Key::Left));
    EXPECT_TRUE(in.any_key_pressed());  // caps lock still counts as a key
    // Three presses leave two events: the unknown key adds none, although it counts for
    // any_key_pressed(). Order is kept, so index 1 is the repeated Left.
    ASSERT_EQ(in.events().size(), 2u);
    EXPECT_TRUE(std::get<KeyEvent>(in.events()[1]).repeat);
}

TEST(EventTranslation, MouseBecomesDrawablePixelsWithDragDoubleClickAndWheel) {
    // Scales by drawable over window size and turns y over so that it grows upwards: y becomes
    // 1920 - 2 * y. The window's top row therefore maps to 1920 and its bottom edge to 0.
    EXPECT_EQ(to_drawable(0, 0, kHiDpi), glm::vec2(0, 1920));      // top left
    EXPECT_EQ(to_drawable(540, 960, kHiDpi), glm::vec2(1080, 0));  // bottom right
    Input in;
    translate_event(button(SDL_MOUSEBUTTONDOWN, 100, 100), kHiDpi, in);
    translate_event(motion(120, 100, SDL_BUTTON_LMASK), kHiDpi, in);
    in.begin_frame();
    EXPECT_TRUE(in.pointer_pressed_this_frame());
    // From (120, 100): 2 * 120 = 240 and 1920 - 2 * 100 = 1720.
    EXPECT_EQ(in.pointer_position(), glm::vec2(240, 1720));
    ASSERT_EQ(in.touch_count(), 1);  // the mouse is also finger 0
    // The press adds no entry of its own to the events; the move with the button held does.
    ASSERT_EQ(in.events().size(), 1u);
    const auto& drag = std::get<DragEvent>(in.events()[0]);
    EXPECT_EQ(drag.phase, DragPhase::Began);
    // The first drag event already carries the whole way from the press, 20 window units or 40
    // drawable pixels.
    EXPECT_EQ(drag.delta, glm::vec2(40, 0));

    translate_event(button(SDL_MOUSEBUTTONUP, 120, 100), kHiDpi, in);
    translate_event(button(SDL_MOUSEBUTTONDOWN, 5, 5, 1, SDL_BUTTON_RIGHT), kHiDpi, in);  // ignored
    in.begin_frame();
    EXPECT_TRUE(in.pointer_released_this_frame());
    // begin_frame() has replaced the earlier frame's list, so index 0 is now the end of the drag
    // and not its beginning.
    EXPECT_EQ(std::get<DragEvent>(in.events()[0]).phase, DragPhase::Ended);

    translate_event(button(SDL_MOUSEBUTTONDOWN, 50, 60, 2), kHiDpi, in);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // y holds whole wheel steps and preciseY the fractional amount; both are set so that they
    // agree.
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    translate_event(wheel, kHiDpi, in);
    in.begin_frame();
    ASSERT_EQ(in.events().size(), 2u);
    // From (50, 60): 2 * 50 = 100 and 1920 - 2 * 60 = 1800.
    EXPECT_EQ(std::get<DoubleClickEvent>(in.events()[0]).position, glm::vec2(100, 1800));
    EXPECT_EQ(in.wheel_delta(), glm::vec2(0, -1));  // "natural" scrolling flipped back
    // The wheel event was given no position, so this one comes from the last known pointer
    // position, that of the double click.
    EXPECT_EQ(std::get<WheelEvent>(in.events()[1]).position, glm::vec2(100, 1800));
}

TEST(EventTranslation, QuitTextAndWindowMoves) {
    Input in;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // True tells the caller to quit; the key events in the first test return false.
    EXPECT_TRUE(translate_event(quit, kHiDpi, in));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character in two UTF-8 bytes, which must come through whole and not as two characters.
    std::strcpy(text.text.text, "\xc3\xa9");
    translate_event(text, kHiDpi, in);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    // For a move, SDL puts the new x in data1 and the new y in data2.
    moved.window.data1 = 70;
    moved.window.data2 = 80;
    translate_event(moved, kHiDpi, in);
    in.begin_frame();
    EXPECT_EQ(in.typed_text(), "\xc3\xa9");
    // Only the move is listed as an event. Text is gathered in typed_text(), and quitting is
    // reported through the return value.
    ASSERT_EQ(in.events().size(), 1u);
    // A window position belongs to the desktop, so it is neither doubled nor turned over, even
    // with the 2x metrics.
    EXPECT_EQ(std::get<WindowMovedEvent>(in.events()[0]).position, glm::ivec2(70, 80));
}

}  // namespace
}  // namespace platform::sdl
