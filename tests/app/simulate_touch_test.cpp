/*
 * Checks how SimulateTouch turns raw touches into start, move, end and click events. The fixture
 * hands it one frame of touches at a time and records the events as text in the order they come,
 * so each test is a gesture followed by the expected list.
 */
#include "app/util/simulate_touch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Touch;
using platform::TouchPhase;

// Builds a touch from the three values the tests vary; its other fields keep their defaults.
Touch T(int finger, TouchPhase phase, glm::vec2 delta) {
    Touch t;
    t.finger_id = finger;
    t.phase = phase;
    t.delta_position = delta;
    return t;
}

// Feeds one frame's touches at a time and records the events.
class TouchTest : public ::testing::Test {
  protected:
    TouchTest()
        : reader([this](glm::vec2) { events.push_back("start"); },
                 [this](glm::vec2 d) { events.push_back("move " + Fmt(d)); },
                 [this](glm::vec2 d) { events.push_back("end " + Fmt(d)); },
                 [this] { events.push_back("click"); }, [this] { return frame; }) {
        reader.touchEnabled = true;
    }
    // Keeps the first three characters of x, so 0.6 becomes "0.6" from "0.600000"; y is left out.
    static std::string Fmt(glm::vec2 d) { return std::to_string(d.x).substr(0, 3); }
    void Frame(std::vector<Touch> touches) {
        // The reader fetches its touches through the callback that returns frame, so frame has to
        // be filled before Update runs.
        frame = std::move(touches);
        reader.Update(1.0f / 30);
    }

    // Declared before reader, whose callbacks use both, so they are constructed before it and
    // destroyed after it.
    std::vector<Touch> frame;
    std::vector<std::string> events;
    app::SimulateTouch reader;
};

TEST_F(TouchTest, SmallStepsAccumulateIntoADragWithoutClick) {
    Frame({T(0, TouchPhase::Began, {0, 0})});
    Frame({T(0, TouchPhase::Moved, {0.6f, 0})});
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // One step of 0.6 is too small to count as a drag, but the sum of 1.2 is enough. The move
    // event carries this frame's 0.6, not the sum, and the drag then ends without a click.
    Frame({T(0, TouchPhase::Moved, {0.6f, 0})});
    Frame({T(0, TouchPhase::Ended, {0, 0})});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "move 0.6", "end 0.0"}));
}

TEST_F(TouchTest, TapGivesStartEndClickInOrder) {
    Frame({T(3, TouchPhase::Began, {0, 0})});
    Frame({T(3, TouchPhase::Stationary, {0, 0})});
    // A movement of 0.2 stays below the drag limit, so the touch still counts as a tap and the
    // click follows the end.
    Frame({T(3, TouchPhase::Ended, {0.2f, 0})});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 0.2", "click"}));
}

TEST_F(TouchTest, TwoFingersGiveNoEvents) {
    Frame({T(0, TouchPhase::Began, {0, 0}), T(1, TouchPhase::Began, {0, 0})});
    Frame({T(0, TouchPhase::Moved, {5, 0}), T(1, TouchPhase::Moved, {5, 0})});
    Frame({T(0, TouchPhase::Ended, {0, 0}), T(1, TouchPhase::Ended, {0, 0})});
    EXPECT_TRUE(events.empty());
    // Both fingers are recorded even though two at once produce no events.
    EXPECT_EQ(reader.touchDict.size(), 2u);
}

TEST_F(TouchTest, DisabledReaderIgnoresTouches) {
    reader.touchEnabled = false;
    Frame({T(0, TouchPhase::Began, {0, 0})});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(reader.touchDict.empty());
}

TEST_F(TouchTest, ReturningFingerResetsItsDragAtBegin) {
    Frame({T(0, TouchPhase::Began, {0, 0})});
    Frame({T(0, TouchPhase::Moved, {3, 0})});
    Frame({T(0, TouchPhase::Ended, {0, 0})});
    // The first gesture was a drag. If its distance survived into the next touch of the same
    // finger, the tap below would give no click.
    events.clear();
    Frame({T(0, TouchPhase::Began, {0, 0})});
    Frame({T(0, TouchPhase::Ended, {0, 0})});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 0.0", "click"}));
    EXPECT_EQ(reader.touchDict.size(), 1u);
}

}  // namespace
