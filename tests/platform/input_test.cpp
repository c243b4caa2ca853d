/*
 * Feeds an Input with raw touch, pointer, key, wheel and window calls and checks what the
 * following frame shows. The calls wait until begin_frame, which turns them into touches, pressed
 * and released flags, typed text and a list of events, so each test feeds first, begins a frame
 * and only then reads. State such as a held finger carries over between frames, while events and
 * typed text last for one frame.
 */
#include "platform/input.h"
#include <cmath>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Follows one finger through Began, Moved, Stationary and Ended, one phase per frame. The touch is
// still listed in its Ended frame and drops out in the next one.
TEST(Input, TouchPhasesAndDeltasOverFrames) {
    Input in;
    in.touch_down(3, {10, 10});
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].finger_id, 3);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(0));

    // Moves within one frame merge into a single delta: from (10, 10) through (12, 9) to (13, 11)
    // gives (3, 1).
    in.touch_move(3, {12, 9});
    in.touch_move(3, {13, 11});
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(3, 1));

    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);

    // The release point counts as movement too: (13, 11) to (14, 11) leaves a last delta of (1,
    // 0).
    in.touch_up(3, {14, 11});
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(1, 0));
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);
}

// Down and up both arrive before the first frame, but the up is held back until the second. A
// reader that polls once per frame therefore sees the start and the end of the tap separately.
TEST(Input, ATapWithinOneFrameStillBeginsAndEnds) {
    Input in;
    in.touch_down(0, {5, 5});
    in.touch_up(0, {5, 5});
    in.pointer_down({5, 5});
    in.pointer_up({5, 5});
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointer_pressed_this_frame());
    EXPECT_FALSE(in.pointer_released_this_frame());
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointer_released_this_frame());
    EXPECT_FALSE(in.pointer_held());
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.pointer_released_this_frame());
}

TEST(Input, StrayEventsAreIgnoredAndTypedTextLastsOneFrame) {
    Input in;
    in.touch_move(7, {1, 1});  // never began
    in.touch_up(8, {1, 1});
    in.pointer_up({0, 0});  // never pressed
    in.text_typed("u");
    in.text_typed("R");
    in.key_pressed();
    // Each side of the screen size is raised to at least 1, so (-5, 0) reads back as (1, 1).
    in.set_screen_size(-5, 0);
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.pointer_released_this_frame());
    EXPECT_EQ(in.typed_text(), "uR");
    EXPECT_TRUE(in.any_key_pressed());
    EXPECT_EQ(in.screen_size(), glm::ivec2(1, 1));
    // Typed text has an upper bound per frame: of these 10000 characters at most 256 come through,
    // and the rest do not spill into the following frame.
    in.text_typed(std::string(10000, 'x'));
    in.begin_frame();
    EXPECT_LE(in.typed_text().size(), 256u);
    in.begin_frame();
    EXPECT_EQ(in.typed_text(), "");
    EXPECT_FALSE(in.any_key_pressed());
}

TEST(Input, TwoFingersAndCancel) {
    Input in;
    in.touch_down(0, {0, 0});
    in.touch_down(1, {50, 50});
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 2);
    // A cancelled finger keeps its place in the list for one frame with phase Canceled, like a
    // lifted one, so readers can drop what they tied to it.
    in.touch_cancel(1);
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Canceled);
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Copies the current frame's events of type T, in list order. The copies stay valid after a later
// begin_frame has replaced the list.
template <class T>
std::vector<T> of(const Input& in) {
    std::vector<T> out;
    for (const InputEvent& e : in.events())
        if (const T* t = std::get_if<T>(&e)) out.push_back(*t);
    return out;
}

TEST(InputEvents, KeysWithModifiersWheelAndResizeArriveInTheNextFrameOnly) {
    Input in;
    in.key_down(Key::C, {.ctrl = true});
    in.key_down(Key::Right, {}, true);  // auto-repeat: no "any key" press
    // Wheel steps add up to one delta per frame, -1.5 + 0.5 = -1, while each valid step still gets
    // its own event.
    in.wheel({0, -1.5f});
    in.wheel({0, 0.5f});
    in.wheel({0, std::nanf("")});  // ignored
    in.set_screen_size(540, 960);  // unchanged: no event
    in.set_screen_size(1280, 720);
    in.window_moved({30, 40});
    EXPECT_TRUE(in.events().empty());
    in.begin_frame();
    EXPECT_TRUE(in.key_pressed(Key::C, {.ctrl = true}));
    EXPECT_FALSE(in.key_pressed(Key::C));  // modifiers must match
    EXPECT_TRUE(in.key_pressed(Key::Right));
    EXPECT_TRUE(in.any_key_pressed());
    EXPECT_EQ(in.wheel_delta(), glm::vec2(0, -1));
    ASSERT_EQ(of<ResizeEvent>(in).size(), 1u);
    EXPECT_EQ(of<ResizeEvent>(in)[0].size, glm::ivec2(1280, 720));
    EXPECT_EQ(in.screen_size(), glm::ivec2(1280, 720));
    EXPECT_EQ(of<WindowMovedEvent>(in)[0].position, glm::ivec2(30, 40));
    // Two keys, two wheel steps, one resize and one window move make six; the NaN step and the
    // unchanged size add nothing.
    EXPECT_EQ(in.events().size(), 6u);
    in.begin_frame();
    EXPECT_TRUE(in.events().empty());
    EXPECT_FALSE(in.key_pressed(Key::C, {.ctrl = true}));

    // The repeat is alone in this frame, since the C press above would hide its effect on
    // any_key_pressed. A repeat still counts for key_pressed on its own key.
    in.key_down(Key::Space, {}, true);
    in.begin_frame();
    EXPECT_FALSE(in.any_key_pressed());
    EXPECT_TRUE(in.key_pressed(Key::Space));
}

// A press becomes a drag only after the pointer has moved far enough, so a slightly shaky click,
// here about 3.6 units, produces no drag events.
TEST(InputEvents, DragBeginsPastTheThresholdCarriesDeltasAndEndsWithTheRelease) {
    Input in;
    in.pointer_down({100, 100});
    in.pointer_move({103, 102});  // within the threshold: still a click
    in.begin_frame();
    EXPECT_TRUE(of<DragEvent>(in).empty());
    EXPECT_FALSE(in.dragging());
    // Unlike touch moves, pointer moves are not merged: two moves in a frame give two drag events,
    // each with its own delta.
    in.pointer_move({120, 100});
    in.pointer_move({130, 90});
    in.begin_frame();
    auto drags = of<DragEvent>(in);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].phase, DragPhase::Began);
    EXPECT_EQ(drags[0].start, glm::vec2(100, 100));
    EXPECT_EQ(drags[0].delta, glm::vec2(20, 0));  // from the press point
    EXPECT_EQ(drags[1].phase, DragPhase::Moved);
    EXPECT_EQ(drags[1].delta, glm::vec2(10, -10));
    EXPECT_TRUE(in.dragging());
    in.pointer_up({131, 90});
    in.begin_frame();
    drags = of<DragEvent>(in);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].phase, DragPhase::Ended);
    EXPECT_EQ(drags[0].delta, glm::vec2(1, 0));
    EXPECT_FALSE(in.dragging());
    // Moving without the button does not drag.
    in.pointer_move({300, 300});
    in.begin_frame();
    EXPECT_TRUE(of<DragEvent>(in).empty());
}

// The second press carries a click count of 2. Its event must arrive in the frame that shows that
// press, although the queued downs and ups are spread over several frames.
TEST(InputEvents, TheSecondPressOfADoubleClickShowsAsOneEvent) {
    Input in;
    in.pointer_down({10, 20});
    in.pointer_up({10, 20});
    in.pointer_down({11, 20}, 2);
    in.pointer_up({11, 20});
    // Five frames are more than the four queued pointer changes need, so a repeated event would be
    // counted as well.
    int frames = 0, doubles = 0;
    for (; frames < 5; ++frames) {
        in.begin_frame();
        for (const auto& d : of<DoubleClickEvent>(in)) {
            ++doubles;
            EXPECT_EQ(d.position, glm::vec2(11, 20));
            EXPECT_TRUE(in.pointer_pressed_this_frame());
        }
    }
    EXPECT_EQ(doubles, 1);
}

// letter_key takes either case, digit_key takes the number itself rather than a character, and
// both answer Unknown outside their range.
TEST(InputEvents, KeyNamesAndLookups) {
    EXPECT_EQ(letter_key('c'), Key::C);
    EXPECT_EQ(letter_key('Z'), Key::Z);
    EXPECT_EQ(letter_key('1'), Key::Unknown);
    EXPECT_EQ(digit_key(6), Key::Digit6);
    EXPECT_EQ(digit_key(10), Key::Unknown);
    const std::pair<Key, const char*> names[] = {
        {Key::Space, "Space"},       {Key::Escape, "Esc"}, {Key::F1, "F1"},
        {Key::F12, "F12"},           {Key::Digit0, "0"},   {Key::Q, "Q"},
        {Key::PageDown, "Page Down"}};
    for (const auto& [key, name] : names) EXPECT_EQ(key_name(key), name);
}

}  // namespace
}  // namespace platform
