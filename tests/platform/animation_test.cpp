/*
 * Drives an Animator with hand-chosen time steps and checks node properties, the event log and the
 * clip clock after each one. One clip comes from JSON text and one is built in code, covering a
 * clip that ends and a clip that loops. The last test feeds the parser texts it must refuse.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Events are listed out of time order on purpose: cue at 0.5 stands before begin at 0.
const char* kSlide = R"({"name": "AnimBottomIn", "length": 1.0,
  "tracks": [{"path": "Bar", "channel": "anchored_y", "keys": [[0, -500], [1, 0]]},
             {"path": "Bar", "channel": "active", "keys": [[0, 1]]}],
  "events": [{"time": 0.5, "name": "cue"}, {"time": 0, "name": "begin"}]})";

TEST(Animation, ClipMovesItsTrackAndFiresEventsOnce) {
    Scene scene;
    Node& panel = scene.root().create_child("Panel");
    Node& bar = panel.create_child("Bar");
    // Starts inactive so that the clip's active track has something to change.
    bar.set_active(false);
    auto& rt = bar.add_component<RectTransform>();
    auto& anim = panel.add_component<Animator>();
    anim.add_clip(parse_clip(kSlide));
    std::vector<std::string> log;
    anim.on_event = [&](const std::string& clip, const std::string& e) {
        log.push_back(clip + ":" + e);
    };
    anim.on_finished = [&](const std::string& clip) { log.push_back(clip + ":end"); };

    ASSERT_TRUE(anim.play("AnimBottomIn"));
    // play() already applies the pose at time 0, before advance() is called.
    EXPECT_TRUE(bar.active_self());
    EXPECT_FLOAT_EQ(rt.anchored_position.y, -500);
    anim.advance(0.25f);
    // A quarter of the way from -500 to 0: -500 + 0.25 * 500 = -375.
    EXPECT_FLOAT_EQ(rt.anchored_position.y, -375);
    EXPECT_EQ(log, (std::vector<std::string>{"AnimBottomIn:begin"}));
    anim.advance(0.25f);  // exactly at the cue
    anim.advance(0.4f);
    EXPECT_EQ(log.back(), "AnimBottomIn:cue");
    // Overshoots the one-second clip; the value must stop at the last key and the end be reported
    // once.
    anim.advance(5);
    EXPECT_FLOAT_EQ(rt.anchored_position.y, 0);
    EXPECT_FALSE(anim.is_playing("AnimBottomIn"));
    EXPECT_EQ(log, (std::vector<std::string>{"AnimBottomIn:begin", "AnimBottomIn:cue",
                                             "AnimBottomIn:end"}));
    base::LogCapture capture;
    EXPECT_FALSE(anim.play("Nope"));
    EXPECT_FALSE(capture.texts(base::LogLevel::Error).empty());
}

TEST(Animation, LoopingClipKeepsTimeAndCanPauseBySpeed) {
    Scene scene;
    Node& n = scene.root().create_child("Help");
    auto& anim = n.add_component<Animator>();
    AnimationClip clip;
    clip.name = "AnimHelp";
    clip.length = 2;
    clip.loop = true;
    // The empty path animates the Animator's own node.
    clip.tracks.push_back({"", Channel::PositionX, {{0, 0}, {2, 10}}});
    clip.events.push_back({1, "half"});
    anim.add_clip(clip);
    int halves = 0;
    anim.on_event = [&](const std::string&, const std::string&) { ++halves; };
    anim.play("AnimHelp");
    anim.advance(4.5f);  // two laps and a quarter
    EXPECT_EQ(halves, 2);
    // The clock isn't wrapped at the clip length, while the pose is: 4.5 is 0.5 into the third
    // lap, so x is 10 * 0.5 / 2 = 2.5.
    EXPECT_FLOAT_EQ(anim.time("AnimHelp"), 4.5f);
    EXPECT_NEAR(n.local_position().x, 2.5f, 1e-4);
    anim.set_speed("AnimHelp", 0);
    anim.advance(1);
    EXPECT_FLOAT_EQ(anim.time("AnimHelp"), 4.5f);
    anim.set_speed("AnimHelp", 1);
    anim.advance(0.5f);  // resumes where it stopped
    EXPECT_FLOAT_EQ(anim.time("AnimHelp"), 5.0f);
    // The event at 1 second falls at 1, 3 and 5 on the running clock, and this step lands exactly
    // on 5.
    EXPECT_EQ(halves, 3);
}

TEST(Animation, MalformedClipsAreRefusedWithAReason) {
    // Each text breaks one rule, among them a missing name or length, a wrong type, an unknown
    // channel, an empty key list and a key without a value. The length 1e99 is valid JSON but
    // beyond the range of a float.
    const char* bad[] = {
        "",
        "[]",
        "{\"length\": 1}",
        "{\"name\": \"a\"}",
        "{\"name\": 3, \"length\": 1}",
        "{\"name\": \"a\", \"length\": -1}",
        "{\"name\": \"a\", \"length\": 1e99}",
        "{\"name\": \"a\", \"length\": 1, \"tracks\": [{\"channel\": \"warp\", \"keys\": "
        "[[0,1]]}]}",
        "{\"name\": \"a\", \"length\": 1, \"tracks\": [{\"channel\": \"alpha\", \"keys\": []}]}",
        "{\"name\": \"a\", \"length\": 1, \"tracks\": [{\"channel\": \"alpha\", \"keys\": [[0]]}]}",
        "{\"name\": \"a\", \"length\": 1, \"events\": [{\"time\": \"x\", \"name\": \"e\"}]}",
        "{\"name\": \"a\", \"length\": 1, \"loop\": 1}",
    };
    for (const char* b : bad) EXPECT_THROW(parse_clip(b), ClipError) << b;
}

}  // namespace
}  // namespace platform
