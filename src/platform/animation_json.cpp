/*
 * Builds an AnimationClip from JSON text, checking types, ranges and counts on the way, so that
 * malformed input ends in a ClipError and not in a partial clip. parse_clip() goes through name,
 * length, loop, tracks and events in that order and stops at the first problem. Members it does
 * not know are ignored. Keys and events keep their input order, since Animator::add_clip() sorts
 * them.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "platform/animation.h"

namespace platform {
namespace {
using nlohmann::json;

// The error texts below repeat these limits as literal numbers, so change both together.
constexpr std::size_t kMaxTracks = 256;
constexpr std::size_t kMaxKeys = 4096;
constexpr std::size_t kMaxEvents = 256;

// The range is checked as a double, before narrowing to float. Negative values pass, so a caller
// that cannot take them checks for itself, as parse_clip() does for the length.
float number(const json& v, const std::string& what) {
    if (!v.is_number()) throw ClipError(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e7) throw ClipError(what + " is out of range");
    return static_cast<float>(d);
}

std::string text(const json& v, const std::string& what) {
    if (!v.is_string()) throw ClipError(what + " must be a string");
    return v.get<std::string>();
}

}  // namespace

// Matches the exact lower-case name. A new Channel needs an entry here as well as a case in
// set_channel().
Channel parse_channel(std::string_view name) {
    static const std::pair<const char*, Channel> names[] = {
        {"anchored_x", Channel::AnchoredX}, {"anchored_y", Channel::AnchoredY},
        {"size_x", Channel::SizeX},         {"size_y", Channel::SizeY},
        {"position_x", Channel::PositionX}, {"position_y", Channel::PositionY},
        {"position_z", Channel::PositionZ}, {"euler_x", Channel::EulerX},
        {"euler_y", Channel::EulerY},       {"euler_z", Channel::EulerZ},
        {"scale_x", Channel::ScaleX},       {"scale_y", Channel::ScaleY},
        {"scale_z", Channel::ScaleZ},       {"color_r", Channel::ColorR},
        {"color_g", Channel::ColorG},       {"color_b", Channel::ColorB},
        {"alpha", Channel::Alpha},          {"active", Channel::Active},
    };
    for (const auto& [n, c] : names)
        if (name == n) return c;
    throw ClipError("unknown channel " + base::describe_json(std::string(name)));
}

AnimationClip parse_clip(std::string_view source) {
    base::JsonParse parsed = base::parse_json(source);
    if (!parsed.ok()) throw ClipError("clip is " + parsed.error);
    // On a const json, operator[] never inserts a missing member but requires it to exist, which
    // is why contains() comes before each lookup.
    const json doc = std::move(parsed.value);
    if (!doc.is_object()) throw ClipError("clip must be a JSON object");
    AnimationClip clip;
    if (!doc.contains("name")) throw ClipError("clip has no name");
    clip.name = text(doc["name"], "name");
    if (!doc.contains("length"))
        throw ClipError("clip " + base::describe_json(clip.name) + " has no length");
    clip.length = number(doc["length"], "length");
    if (clip.length < 0) throw ClipError("length must not be negative");
    if (doc.contains("loop")) {
        if (!doc["loop"].is_boolean()) throw ClipError("loop must be true or false");
        clip.loop = doc["loop"].get<bool>();
    }
    if (doc.contains("tracks")) {
        const json& tracks = doc["tracks"];
        if (!tracks.is_array() || tracks.size() > kMaxTracks)
            throw ClipError("tracks must be an array of at most 256 tracks");
        for (const json& t : tracks) {
            if (!t.is_object()) throw ClipError("a track must be an object");
            Track track;
            // Without a path the track stays on the animated node itself.
            if (t.contains("path")) track.path = text(t["path"], "track path");
            if (!t.contains("channel")) throw ClipError("a track has no channel");
            track.channel = parse_channel(text(t["channel"], "channel"));
            // The order matters: each test relies on the ones before it. Requiring one key keeps
            // sample() away from its empty case.
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty() ||
                t["keys"].size() > kMaxKeys)
                throw ClipError("a track needs 1 to 4096 keys");
            for (const json& k : t["keys"]) {
                if (!k.is_array() || k.size() != 2) throw ClipError("a key is [time, value]");
                track.keys.push_back({number(k[0], "key time"), number(k[1], "key value")});
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    if (doc.contains("events")) {
        const json& events = doc["events"];
        if (!events.is_array() || events.size() > kMaxEvents)
            throw ClipError("events must be an array of at most 256 events");
        for (const json& e : events) {
            if (!e.is_object() || !e.contains("time") || !e.contains("name"))
                throw ClipError("an event is {\"time\": t, \"name\": n}");
            // Event times are not compared with the length. In a clip of length 0.5 that does not
            // loop, an event at 0.8 is never reached.
            clip.events.push_back({number(e["time"], "event time"), text(e["name"], "event name")});
        }
    }
    return clip;
}

}  // namespace platform
