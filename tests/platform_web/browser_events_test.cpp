// DOM events built by hand, translated without a browser.
#include "platform/web/browser_events.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

// A 540 x 960 CSS canvas 20 px from the left and 10 px from the top, at 2 pixels per CSS px.
const CanvasMetrics kHiDpi{{20, 10}, {540, 960}, {1080, 1920}};

// Runs the events through one frame and returns what Input made of them, as a copy, since the
// Input is local.
std::vector<InputEvent> frame(const std::vector<BrowserEvent>& events,
                              const CanvasMetrics& m = kHiDpi) {
    Input input;
    input.set_screen_size(m.drawable.x, m.drawable.y);
    // Setting the screen size queues a resize event. This frame uses it up, so that the result
    // holds only what the given events caused.
    input.begin_frame();
    ClickCounter clicks;
    for (const BrowserEvent& e : events) translate_event(e, m, clicks, input);
    input.begin_frame();
    return input.events();
}

TEST(BrowserKeys, KeyValuesCodesAndModifiers) {
    struct Case {
        const char* key;
        const char* code;
        Key expected;
    };
    // Each row gives the character the key produces, then the physical key, then the expected
    // result. The character decides when it names a known key; otherwise the physical key does, as
    // with "é" on Digit2.
    const Case cases[] = {{" ", "Space", Key::Space},
                          {"Enter", "NumpadEnter", Key::Enter},
                          {"Escape", "Escape", Key::Escape},
                          {"Tab", "Tab", Key::Tab},
                          {"Backspace", "Backspace", Key::Backspace},
                          {"Delete", "Delete", Key::Delete},
                          {"ArrowLeft", "ArrowLeft", Key::Left},
                          {"ArrowRight", "ArrowRight", Key::Right},
                          {"ArrowUp", "ArrowUp", Key::Up},
                          {"ArrowDown", "ArrowDown", Key::Down},
                          {"Home", "Home", Key::Home},
                          {"End", "End", Key::End},
                          {"PageUp", "PageUp", Key::PageUp},
                          {"PageDown", "PageDown", Key::PageDown},
                          {"F1", "F1", Key::F1},
                          {"F10", "F10", Key::F10},
                          {"F12", "F12", Key::F12},
                          {"F13", "F13", Key::Unknown},
                          {"a", "KeyA", Key::A},
                          {"Z", "KeyZ", Key::Z},
                          // The layout's character wins over the physical key (AZERTY).
                          {"q", "KeyA", Key::Q},
                          {"7", "Digit7", Key::Digit7},
                          {"0", "Numpad0", Key::Digit0},
                          // Shifted digits and dead keys fall back to the physical key.
                          {"!", "Digit1", Key::Digit1},
                          {"Dead", "KeyE", Key::E},
                          {"é", "Digit2", Key::Digit2},
                          {"Shift", "ShiftLeft", Key::Unknown},
                          {"", "", Key::Unknown}};
    for (const Case& c : cases)
        EXPECT_EQ(translate_key(c.key, c.code), c.expected) << c.key << " / " << c.code;

    // The flags are ctrl, shift, alt, meta and repeat, in that order; KeyMods holds ctrl, shift
    // and alt. Meta has no place of its own and counts as ctrl, so one shortcut table serves both
    // keyboards.
    KeyInput k{"c", "KeyC", true, false, false, false, false};
    EXPECT_EQ(translate_mods(k), (KeyMods{true, false, false}));
    k = {"C", "KeyC", false, true, true, false, false};
    EXPECT_EQ(translate_mods(k), (KeyMods{false, true, true}));
    k = {"c", "KeyC", false, false, false, true, false};  // command on a Mac
    EXPECT_EQ(translate_mods(k), (KeyMods{true, false, false}));
}

TEST(BrowserKeys, TypedTextIsOnePrintableCharacterWithoutShortcutModifiers) {
    struct Case {
        KeyInput key;
        std::string typed;
    };
    // Ctrl or meta alone makes a shortcut and types nothing, but ctrl with alt still types. Names
    // such as "Enter" fail because they are longer than one character, and \x7f because it is a
    // control character.
    const Case cases[] = {
        {{"a", "KeyA"}, "a"},      {{"A", "KeyA", false, true}, "A"},
        {{" ", "Space"}, " "},     {{"é", "Digit2"}, "é"},
        {{"中", ""}, "中"},        {{"€", "KeyE", true, false, true}, "€"},  // AltGr as Ctrl+Alt
        {{"c", "KeyC", true}, ""}, {{"v", "KeyV", false, false, false, true}, ""},
        {{"Enter", "Enter"}, ""},  {{"ArrowLeft", "ArrowLeft"}, ""},
        {{"ab", ""}, ""},          {{"\x7f", ""}, ""},
        {{"\xc3", ""}, ""}};  // cut UTF-8
    for (const Case& c : cases) EXPECT_EQ(typed_text(c.key), c.typed) << c.key.key;
}

TEST(BrowserKeys, KeydownGivesKeyEventAndTypedText) {
    Input input;
    ClickCounter clicks;
    // Both keys are queued before the frame begins, so they must come out together and in this
    // order.
    translate_event(KeyInput{"z", "KeyZ", true}, kHiDpi, clicks, input);
    translate_event(KeyInput{"x", "KeyX", false, false, false, false, true}, kHiDpi, clicks, input);
    input.begin_frame();
    EXPECT_TRUE(input.key_pressed(Key::Z, KeyMods{true, false, false}));
    EXPECT_TRUE(input.key_pressed(Key::X));
    EXPECT_TRUE(input.any_key_pressed());
    EXPECT_EQ(input.typed_text(), "x");  // ctrl+z types nothing
    // Typed text is kept beside the events and not among them: two keydowns give two events
    // although one of them also typed.
    ASSERT_EQ(input.events().size(), 2u);
    EXPECT_TRUE(std::get<KeyEvent>(input.events()[1]).repeat);
}

TEST(BrowserPointer, ClientPixelsBecomeDrawablePixelsFromTheBottomLeft) {
    // The canvas's top left corner in the page is the top of the drawable, y = 1920, because y is
    // turned round.
    EXPECT_EQ(to_drawable({20, 10}, kHiDpi), glm::vec2(0, 1920));
    EXPECT_EQ(to_drawable({560, 970}, kHiDpi), glm::vec2(1080, 0));
    // x = (120 - 20) * 2 = 200 and y = 1920 - (60 - 10) * 2 = 1820.
    EXPECT_EQ(to_drawable({120, 60}, kHiDpi), glm::vec2(200, 1820));
    // A canvas without a CSS size gives no ratio to divide by; one pixel per CSS pixel is used, so
    // (3, 0) becomes (3, 1 - 0).
    const CanvasMetrics empty{{0, 0}, {0, 0}, {1, 1}};
    EXPECT_EQ(to_drawable({3, 0}, empty), glm::vec2(3, 1));
}

TEST(BrowserPointer, MainButtonPressesDragAndDoubleClick) {
    Input input;
    input.set_screen_size(1080, 1920);
    input.begin_frame();
    ClickCounter clicks;
    const auto feed = [&](const BrowserEvent& e) { translate_event(e, kHiDpi, clicks, input); };
    // Sent first and at the same place, so if it were taken as a press the touch and click checks
    // below would start from the wrong event.
    feed(MouseButtonInput{true, 2, {120, 60}, 0});  // the right button is ignored
    feed(MouseButtonInput{true, 0, {120, 60}, 10});
    input.begin_frame();
    EXPECT_TRUE(input.pointer_pressed_this_frame());
    EXPECT_EQ(input.pointer_position(), glm::vec2(200, 1820));
    ASSERT_EQ(input.touch_count(), 1);
    // The mouse appears as a touch with id 0. Real fingers start at 1, so the two cannot be
    // confused.
    EXPECT_EQ(input.touches()[0].finger_id, 0);

    // The last value is the set of buttons held; 1 means the main one, which turns the move into a
    // drag. Twenty CSS pixels are forty drawable ones, hence x = 240.
    feed(MouseMoveInput{{140, 60}, 1});
    input.begin_frame();
    ASSERT_FALSE(input.events().empty());
    EXPECT_TRUE(std::holds_alternative<DragEvent>(input.events()[0]));
    EXPECT_EQ(input.touches()[0].position, glm::vec2(240, 1820));

    feed(MouseButtonInput{false, 0, {140, 60}, 100});
    input.begin_frame();
    EXPECT_TRUE(input.pointer_released_this_frame());
    EXPECT_FALSE(input.pointer_held());

    // Press, release, press within the slop and time: the second press is a double click.
    const auto double_clicks = [&](glm::vec2 second) {
        // A fresh Input and counter for each run, or the presses of the run before could count
        // towards this one.
        Input in;
        ClickCounter counter;
        for (const BrowserEvent& e : {BrowserEvent(MouseButtonInput{true, 0, {100, 100}, 0}),
                                      BrowserEvent(MouseButtonInput{false, 0, {100, 100}, 50}),
                                      BrowserEvent(MouseButtonInput{true, 0, second, 200})})
            translate_event(e, kHiDpi, counter, in);
        int n = 0;
        // More frames than events, so a double click is found even if Input spreads the presses
        // over several frames.
        for (int f = 0; f < 4; ++f) {
            in.begin_frame();
            for (const InputEvent& e : in.events())
                n += std::holds_alternative<DoubleClickEvent>(e);
        }
        return n;
    };
    // The second press comes 200 ms after the first in both runs; only the distance differs, 1 CSS
    // pixel against 30.
    EXPECT_EQ(double_clicks({101, 100}), 1);
    EXPECT_EQ(double_clicks({130, 100}), 0);

    // A move without the button moves the pointer only.
    Input hover;
    // With no button held the pointer still follows, but no touch may begin, or hovering would
    // look like dragging.
    translate_event(MouseMoveInput{{20, 10}, 0}, kHiDpi, clicks, hover);
    hover.begin_frame();
    EXPECT_EQ(hover.pointer_position(), glm::vec2(0, 1920));
    EXPECT_EQ(hover.touch_count(), 0);
}

TEST(BrowserPointer, ClickCounterNeedsTimeAndPlace) {
    ClickCounter c;
    EXPECT_EQ(c.press(0, {10, 10}), 1);
    // 400 ms and about 2.8 pixels from the last press still count as the same click series.
    EXPECT_EQ(c.press(400, {12, 12}), 2);
    // Time is measured from the press before, not from the first one: 800 - 400 = 400 ms, so the
    // count goes on to 3.
    EXPECT_EQ(c.press(800, {12, 12}), 3);
    EXPECT_EQ(c.press(1400, {12, 12}), 1);  // too late
    EXPECT_EQ(c.press(1500, {40, 12}), 1);  // too far
    // The place is the same, but 1400 lies before 1500. A negative gap must start a new count and
    // not pass as a short one.
    EXPECT_EQ(c.press(1400, {40, 12}), 1);  // time going back
}

TEST(BrowserWheel, NotchesPerModeAndDirection) {
    // A notch is 100 pixels, 3 lines or 1 page. The vertical sign is turned round, so scrolling
    // down is negative; the horizontal sign stays, and parts of a notch are kept.
    EXPECT_EQ(wheel_notches({{0, 100}, WheelMode::Pixel, {}}), glm::vec2(0, -1));
    EXPECT_EQ(wheel_notches({{0, -250}, WheelMode::Pixel, {}}), glm::vec2(0, 2.5f));
    EXPECT_EQ(wheel_notches({{30, 0}, WheelMode::Pixel, {}}), glm::vec2(0.3f, 0));
    EXPECT_EQ(wheel_notches({{0, 3}, WheelMode::Line, {}}), glm::vec2(0, -1));
    EXPECT_EQ(wheel_notches({{0, -1}, WheelMode::Page, {}}), glm::vec2(0, 1));

    const auto events = frame({WheelInput{{0, -100}, WheelMode::Pixel, {120, 60}}});
    ASSERT_EQ(events.size(), 1u);
    const auto& w = std::get<WheelEvent>(events[0]);
    EXPECT_EQ(w.delta, glm::vec2(0, 1));
}

TEST(BrowserTouch, SeveralFingersKeepTheirIds) {
    Input input;
    input.set_screen_size(1080, 1920);
    ClickCounter clicks;
    const auto feed = [&](const BrowserEvent& e) { translate_event(e, kHiDpi, clicks, input); };
    // The second finger lands at x = (320 - 20) * 2 = 600 and y = 1920 - (460 - 10) * 2 = 1020.
    // Its id 7 becomes 8, since 0 is kept for the mouse.
    feed(TouchInput{TouchInputPhase::Start, {{0, {120, 60}}, {7, {320, 460}}}});
    input.begin_frame();
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touches()[0].finger_id, 1);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(200, 1820));
    EXPECT_EQ(input.touches()[1].finger_id, 8);
    EXPECT_EQ(input.touches()[1].position, glm::vec2(600, 1020));

    // Names only the finger that moved; the other one must stay down, so there are still two
    // touches. Ten CSS pixels give a delta of 20.
    feed(TouchInput{TouchInputPhase::Move, {{7, {330, 460}}}});
    input.begin_frame();
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[1].delta_position, glm::vec2(20, 0));

    // The fingers leave in the same frame but for different reasons. Both are still listed in that
    // frame, so that their last phase can be read, and are gone in the next.
    feed(TouchInput{TouchInputPhase::End, {{0, {120, 60}}}});
    feed(TouchInput{TouchInputPhase::Cancel, {{7, {330, 460}}}});
    input.begin_frame();
    int ended = 0, canceled = 0;
    for (const Touch& t : input.touches()) {
        ended += t.phase == TouchPhase::Ended;
        canceled += t.phase == TouchPhase::Canceled;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(canceled, 1);
    input.begin_frame();
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_FALSE(input.pointer_held());
    // The pointer followed fingers, so nothing hovers; a mouse move hovers again.
    EXPECT_TRUE(input.pointer_by_touch());
    feed(MouseMoveInput{{50, 50}, 0});
    input.begin_frame();
    EXPECT_FALSE(input.pointer_by_touch());

    // Ids wrap at 1000 before 1 is added: 1000 becomes 0 and then 1, and -3 becomes 997 and then
    // 998. The result is thus from 1 to 1000 even for negative ids, and never the mouse's 0.
    EXPECT_EQ(finger_id(1000), 1);
    EXPECT_EQ(finger_id(-3), 998);
}

TEST(BrowserCanvas, DrawableSizeFollowsCssSizeAndPixelRatio) {
    EXPECT_EQ(drawable_size({540, 960}, 1), glm::ivec2(540, 960));
    EXPECT_EQ(drawable_size({540, 960}, 2), glm::ivec2(1080, 1920));
    // Rounded to the nearest pixel: 393 * 2.75 = 1080.75 gives 1081 and 851 * 2.75 = 2340.25 gives
    // 2340.
    EXPECT_EQ(drawable_size({393, 851}, 2.75), glm::ivec2(1081, 2340));
    // Never less than one pixel a side, even when the canvas has no size.
    EXPECT_EQ(drawable_size({0, 0}, 3), glm::ivec2(1, 1));
    // A ratio of zero, below zero or not a number is taken as 1.
    EXPECT_EQ(drawable_size({100, 50}, 0), glm::ivec2(100, 50));
    EXPECT_EQ(drawable_size({100, 50}, -2), glm::ivec2(100, 50));
    EXPECT_EQ(drawable_size({100, 50}, std::nan("")), glm::ivec2(100, 50));
    // Each side is limited by itself: 20000 is cut to 8192 while 400 stays, so the proportions are
    // not kept.
    EXPECT_EQ(drawable_size({5000, 100}, 4), glm::ivec2(8192, 400));
    EXPECT_EQ(drawable_size({5000, 100}, 4, 4096), glm::ivec2(4096, 400));

    // A resize shows as a ResizeEvent once.
    Input input;
    input.set_screen_size(540, 960);
    // Uses up the event for the first size, so the count below sees only the change.
    input.begin_frame();
    const glm::ivec2 d = drawable_size({540, 960}, 2);
    input.set_screen_size(d.x, d.y);
    input.begin_frame();
    ASSERT_EQ(input.events().size(), 1u);
    EXPECT_EQ(std::get<ResizeEvent>(input.events()[0]).size, glm::ivec2(1080, 1920));
    EXPECT_EQ(input.screen_size(), glm::ivec2(1080, 1920));
}

// A phone at a ratio of 3 is drawn at 2; a software renderer at 1 CSS pixel per pixel, so
// that its frames cost a ninth of the full ratio's; ratios at or under the cap stay.
TEST(BrowserCanvas, DrawingRatioIsCappedAndOneOnASoftwareRenderer) {
    // The limit is 2 on hardware and 1 in software, and it only ever lowers: 0.5 stays 0.5. Ratios
    // that make no sense become 1 in either case.
    const struct {
        double device;
        bool software;
        double drawn;
    } cases[] = {{1, false, 1}, {1.75, false, 1.75},     {2, false, 2},    {3, false, 2},
                 {3, true, 1},  {1.75, true, 1},         {0.5, true, 0.5}, {0, false, 1},
                 {-1, true, 1}, {std::nan(""), false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(drawing_pixel_ratio(c.device, c.software), c.drawn)
            << c.device << (c.software ? " software" : " hardware");
    // The two functions are used in a chain: the capped ratio, not the device's, sets the drawable
    // size, here 390 * 1 against 390 * 2 below.
    EXPECT_EQ(drawable_size({390, 844}, drawing_pixel_ratio(3, true)), glm::ivec2(390, 844));
    EXPECT_EQ(drawable_size({390, 844}, drawing_pixel_ratio(3, false)), glm::ivec2(780, 1688));
}

TEST(BrowserCanvas, SoftwareRenderersAreKnownByName) {
    // The telling word may stand anywhere in a longer driver string, so a match on the whole name
    // would miss the first of these.
    for (const char* name :
         {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
          "driver)",
          "Google SwiftShader", "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
          "Microsoft Basic Render Driver (Software)"})
        EXPECT_TRUE(is_software_renderer(name)) << name;
    // ANGLE and Mesa also sit in front of real graphics hardware, so their names alone must not
    // count. A name that tells nothing about the renderer, such as "WebKit WebGL", is treated as
    // hardware.
    for (const char* name : {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)",
                             "Adreno (TM) 650", "Apple GPU", "Mali-G78", "WebKit WebGL", ""})
        EXPECT_FALSE(is_software_renderer(name)) << name;
}

}  // namespace
}  // namespace platform::web
