/*
 * Turns keyed tracks into property writes on a node tree and reports the named events that
 * playback passes. add_clip() sorts keys and events by time, which sampling and event order rely
 * on. play() rewinds a clip and applies it at once; after that, each advance() moves the playing
 * clips on, applies them and then runs the callbacks. State is kept per clip name in clips_, so
 * several clips can play together.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/rotation.h"
#include "platform/widgets.h"

namespace platform {

// Needs keys sorted by time. Keys (0, 0) and (0.5, -900) sampled at 0.25 give f = 0.5 and the
// value -450. A track without keys yields 0, which apply() still writes.
float Track::sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a finite time strictly between the first and last key, so hi is
    // neither begin() nor end() and hi - 1 is valid. Where inner keys share a time, this lands
    // after the last of them, so the value jumps there.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0 ? (time - lo->time) / span : 1;
    return lo->value + (hi->value - lo->value) * f;
}

namespace {

// Position, rotation and scale channels read the whole vector, replace one component and write it
// back, so separate x and y tracks on one node combine. A channel whose RectTransform or Graphic
// is absent does nothing.
void set_channel(Node& n, Channel c, float v) {
    auto* rt = n.get_component<RectTransform>();
    auto* g = n.get_component<Graphic>();
    glm::vec3 p = n.local_position();
    glm::vec3 s = n.local_scale();
    switch (c) {
        case Channel::AnchoredX:
            if (rt) rt->anchored_position.x = v;
            break;
        case Channel::AnchoredY:
            if (rt) rt->anchored_position.y = v;
            break;
        case Channel::SizeX:
            if (rt) rt->size_delta.x = v;
            break;
        case Channel::SizeY:
            if (rt) rt->size_delta.y = v;
            break;
        case Channel::PositionX:
            p.x = v;
            n.set_local_position(p);
            break;
        case Channel::PositionY:
            p.y = v;
            n.set_local_position(p);
            break;
        case Channel::PositionZ:
            p.z = v;
            n.set_local_position(p);
            break;
        case Channel::EulerX:
        case Channel::EulerY:
        case Channel::EulerZ: {
            glm::vec3 e = n.local_euler();
            // Relies on EulerX, EulerY and EulerZ being consecutive in Channel: EulerY minus
            // EulerX is 1, which selects e.y.
            e[static_cast<int>(c) - static_cast<int>(Channel::EulerX)] = v;
            n.set_local_euler(e);
            break;
        }
        case Channel::ScaleX:
            s.x = v;
            n.set_local_scale(s);
            break;
        case Channel::ScaleY:
            s.y = v;
            n.set_local_scale(s);
            break;
        case Channel::ScaleZ:
            s.z = v;
            n.set_local_scale(s);
            break;
        case Channel::ColorR:
            if (g) g->color.r = v;
            break;
        case Channel::ColorG:
            if (g) g->color.g = v;
            break;
        case Channel::ColorB:
            if (g) g->color.b = v;
            break;
        case Channel::Alpha:
            if (g) g->color.a = v;
            break;
        case Channel::Active:
            n.set_active(v >= 0.5f);
            break;
    }
}

}  // namespace

// The stable sort keeps entries with equal times in their given order. A clip under a name already
// in use replaces the old one and resets its time, speed and flags to the defaults.
void Animator::add_clip(AnimationClip clip) {
    for (Track& t : clip.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Copied first, because the move below takes clip.name along with the rest.
    const std::string name = clip.name;
    clips_[name] = State{std::move(clip)};
}

bool Animator::has_clip(const std::string& name) const {
    return clips_.count(name) > 0;
}

bool Animator::play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        base::log_error("animation: no clip \"" + name + "\" on " + node().path());
        return false;
    }
    it->second.time = 0;
    it->second.playing = true;
    it->second.fresh = true;
    // Shows the first pose now instead of at the next advance(). Speed is not reset by play().
    apply(it->second);
    return true;
}

// Leaves the time and the animated properties where they are, and does not run on_finished.
void Animator::stop(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) it->second.playing = false;
}

bool Animator::is_playing(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.playing;
}

// Ignores infinite and NaN speeds. A negative speed is stored, but advance() clamps its step to 0,
// so the clip stands still.
void Animator::set_speed(const std::string& name, float speed) {
    if (auto it = clips_.find(name); it != clips_.end() && std::isfinite(speed))
        it->second.speed = speed;
}

float Animator::speed(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : it->second.speed;
}

// Works on stopped clips too and does not change whether they play. Clearing fresh means that an
// event exactly at the new time is not fired by the next advance().
void Animator::set_time(const std::string& name, float time) {
    auto it = clips_.find(name);
    if (it == clips_.end() || !std::isfinite(time)) return;
    it->second.time = std::max(0.0f, time);
    it->second.fresh = false;
    apply(it->second);
}

float Animator::time(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : it->second.time;
}

float Animator::length(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : it->second.clip.length;
}

void Animator::apply(const State& s) {
    float t = s.time;
    // A looping clip at time 1.25 with length 0.5 is sampled at 0.25. A time exactly at the length
    // wraps to 0.
    if (s.clip.loop && s.clip.length > 0) t = std::fmod(t, s.clip.length);
    for (const Track& track : s.clip.tracks) {
        Node* target = track.path.empty() ? &node() : node().find_child(track.path);
        if (target) set_channel(*target, track.channel, track.sample(t));
    }
}

void Animator::advance(float delta) {
    // Event handlers may start or stop clips; walk names, not iterators.
    std::vector<std::string> names;
    for (const auto& [name, s] : clips_)
        if (s.playing) names.push_back(name);
    for (const std::string& name : names) {
        auto it = clips_.find(name);
        // A handler run for an earlier name in this pass may have stopped this clip.
        if (it == clips_.end() || !it->second.playing) continue;
        State& s = it->second;
        const float len = s.clip.length;
        const float from = s.time;
        const bool fresh = s.fresh;
        // Cleared before any handler runs, so that a play() from a handler can set it again for
        // the next advance().
        s.fresh = false;
        float to = from + std::max(0.0f, delta * s.speed);
        bool finished = false;
        if (!s.clip.loop && to >= len) {
            to = len;
            finished = true;
        }
        s.time = to;
        apply(s);
        // Events passed in (from, to]; a fresh start includes time 0. Looping clips map
        // each pass over the length onto the clip's own times.
        std::vector<std::string> fired;
        if (len > 0 || !s.clip.loop) {
            // A clip that does not loop counts as one lap with offset 0; the 1e-6 floor only keeps
            // the division defined at length 0. For a loop of length 0.5 going from 0.4 to 1.1,
            // laps 0 to 2 are walked and an event at 0.25 fires once, at 0.75.
            const float period = s.clip.loop ? len : std::max(len, 1e-6f);
            const int first_lap = static_cast<int>(std::floor(from / period));
            // Bounds the work of one huge step; events in laps past the cap do not fire.
            const int last_lap =
                std::min(first_lap + 1000, static_cast<int>(std::floor(to / period)));
            for (int lap = first_lap; lap <= last_lap; ++lap) {
                for (const ClipEvent& e : s.clip.events) {
                    const float at = lap * (s.clip.loop ? len : 0.0f) + e.time;
                    const bool after_from = fresh && lap == first_lap ? at >= from : at > from;
                    if (after_from && at <= to) fired.push_back(e.name);
                }
                if (!s.clip.loop) break;
            }
        }
        // Cleared before the callbacks, so a handler that calls play() on this clip restarts it
        // without being undone here. fired holds copies of the names, so a handler may also
        // replace the clip with add_clip().
        if (finished) s.playing = false;
        for (const std::string& e : fired)
            if (on_event) on_event(name, e);
        if (finished && on_finished) on_finished(name);
    }
}

// Times are kept, but nothing resumes when the node is enabled again; play() is needed.
void Animator::on_disable() {
    for (auto& [name, s] : clips_) s.playing = false;
}

}  // namespace platform
