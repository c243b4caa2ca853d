#pragma once
// Animation clips as data: a length, keyed properties of the animated node or its
// descendants, and named events at given times. An Animator plays clips by name.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {

enum class Channel {
    AnchoredX,
    AnchoredY,
    SizeX,
    SizeY,  // RectTransform
    PositionX,
    PositionY,
    PositionZ,  // local position
    EulerX,
    EulerY,
    EulerZ,  // local rotation, as Euler angles
    ScaleX,
    ScaleY,
    ScaleZ,  // local scale
    ColorR,
    ColorG,
    ColorB,
    Alpha,   // Graphic colour
    Active,  // shown when the value is at least 0.5
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct Track {
    std::string path;  // child path from the animated node ("" = the node itself)
    Channel channel = Channel::AnchoredX;
    std::vector<Keyframe> keys;  // sorted by time; linear between keys, held at the ends
    float sample(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a clip from JSON:
// {"name": "AnimScan", "length": 0.5, "loop": false,
//  "tracks": [{"path": "Line", "channel": "anchored_y", "keys": [[0, 0], [0.5, -900]]}],
//  "events": [{"time": 0.25, "name": "cue"}]}
// Throws ClipError with the reason for anything malformed.
AnimationClip parse_clip(std::string_view json);
Channel parse_channel(std::string_view name);  // throws ClipError

class Animator : public Component {
  public:
    // Runs for every event a playing clip passes: (clip name, event name).
    std::function<void(const std::string&, const std::string&)> on_event;
    // Runs when a clip that does not loop reaches its end.
    std::function<void(const std::string&)> on_finished;

    void add_clip(AnimationClip clip);
    bool has_clip(const std::string& name) const;
    // Plays from the start (an event at time 0 fires on the first advance). False for an
    // unknown clip, with an error log line.
    bool play(const std::string& name);
    void stop(const std::string& name);
    bool is_playing(const std::string& name) const;
    void set_speed(const std::string& name, float speed);
    float speed(const std::string& name) const;
    // Moves a clip to a time and applies it there, without events.
    void set_time(const std::string& name, float time);
    // Time since the clip started (a looping clip keeps counting past its length).
    float time(const std::string& name) const;
    float length(const std::string& name) const;

    void update(const FrameTime& t) override { advance(t.delta); }
    void advance(float delta);
    void on_disable() override;

  private:
    struct State {
        AnimationClip clip;
        float time = 0;
        float speed = 1;
        bool playing = false;
        bool fresh = false;  // started and not yet advanced
    };
    void apply(const State& s);
    std::map<std::string, State> clips_;
};

}  // namespace platform
