#include "platform/input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Input, TouchPhasesAndDeltasOverFrames) {
    Input in;
    in.touch_down(3, {10, 10});
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].finger_id, 3);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(0));

    in.touch_move(3, {12, 9});
    in.touch_move(3, {13, 11});
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(3, 1));

    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);

    in.touch_up(3, {14, 11});
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].delta_position, glm::vec2(1, 0));
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);
}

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
    in.set_screen_size(-5, 0);
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.pointer_released_this_frame());
    EXPECT_EQ(in.typed_text(), "uR");
    EXPECT_TRUE(in.any_key_pressed());
    EXPECT_EQ(in.screen_size(), glm::ivec2(1, 1));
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
    in.touch_cancel(1);
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Canceled);
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 1);
}

}  // namespace
}  // namespace platform
