// A live run over a recorded clip: each face held and moved about, then turned away with motion
// blur to the next one. The first face is held long after it is taken, while the next face is
// asked for. Each face must be taken once, while it is shown, and no face twice; on the 2x2x2
// two faces show the same letters, so only the turn between them tells them apart.
#include <gtest/gtest.h>

#include "cube/types.h"
#include "fake_scan_host.h"
#include "vision/scan_states.h"
#include "vision/synthetic/face_renderer.h"

namespace {

using vision::RecognitionScan;
using vision::testing::FakeHost;

struct ClipFrame {
    cv::Mat picture;
    int shown;  // the face held in view, -1 during a turn
};

// The face held at `t` (0 to 1) of its stay: it drifts across the picture and turns a little.
vision::synth::FaceScene held(double t, std::uint32_t seed) {
    vision::synth::FaceScene scene;
    scene.pose = {6 * t, -4, -6 + 12 * t, 0.6, 0.42 + 0.16 * t, 0.5 - 0.06 * t};
    scene.look.light_gradient = 0.2;
    scene.look.blur_sigma = 0.6;
    scene.look.noise_sigma = 3;
    scene.look.clutter = true;
    scene.look.seed = seed;
    return scene;
}

// The cube turning between faces (a third of a second): its face tilted towards edge-on, off
// to one side and smeared.
vision::synth::FaceScene turning(double t, std::uint32_t seed) {
    vision::synth::FaceScene scene = held(1, seed);
    scene.pose.tilt_y = 40 + 45 * t;
    scene.pose.centre_x = 0.6 + 0.15 * t;
    scene.look.blur_sigma = 10;
    return scene;
}

std::vector<ClipFrame> clip(const std::vector<std::string>& faces, int order) {
    constexpr int kHeld = 12, kHeldFirst = 22, kTurn = 8;
    std::vector<ClipFrame> out;
    std::uint32_t seed = 1;
    for (size_t f = 0; f < faces.size(); ++f) {
        const int frames = f == 0 ? kHeldFirst : kHeld;
        for (int i = 0; i < frames; ++i)
            out.push_back(
                {vision::synth::render_face(faces[f], order, held(i / double(frames - 1), ++seed)),
                 static_cast<int>(f)});
        if (f + 1 == faces.size()) break;
        for (int i = 0; i < kTurn; ++i) {
            const std::string& seen = i < kTurn / 2 ? faces[f] : faces[f + 1];
            out.push_back(
                {vision::synth::render_face(seen, order, turning(i / double(kTurn), ++seed)), -1});
        }
    }
    return out;
}

// Stores the faces as the solve road does and, like a user who presses Next at once, asks for
// the next face as soon as one is taken.
struct RoadHost : FakeHost {
    int number = 0;
    std::vector<std::pair<int, std::string>> taken;  // face number asked, face stored
    int face_number() const override { return number; }
    void RecogSucceed() override {
        FakeHost::RecogSucceed();
        taken.push_back({number, stored});
        cube::Cubface face;
        face.cubies.resize(stored.size(), cube::Cublet(0, 0, 20, 20, "A", 0, 0, true));
        for (size_t i = 0; i < stored.size(); ++i) face.cubies[i].color = stored.substr(i, 1);
        face.succeed = true;
        others.push_back(face);
    }
};

TEST(RecordedClip, EachFaceIsTakenOnceWhileShownAndNoFaceTwice) {
    const struct {
        int order;
        std::vector<std::string> faces;  // in the order asked: centres U R D B L F
    } cases[] = {
        {2, {"URFD", "URFD", "LBUD", "FFRR", "DLBU", "RBLF"}},
        {3, {"RFDLUBBUR", "DBFURUFLL", "ULBRDFRBF", "LRUFBDDLU", "FUDRLBLRB", "BDRLFURDF"}},
    };
    for (const auto& c : cases) {
        RoadHost host;
        host.mode = c.order;
        host.canny = 20;
        RecognitionScan scan;
        auto ask = [&] {
            host.accepted = false;
            host.centre =
                c.order == 3 ? cube::face_letter(static_cast<cube::EFaceName>(host.number))[0] : 0;
            scan.Enter(host);
        };
        ask();
        std::vector<int> shown_when_taken;
        for (const ClipFrame& frame : clip(c.faces, c.order)) {
            const size_t before = host.taken.size();
            scan.Update(frame.picture, host);
            if (host.taken.size() == before) continue;
            shown_when_taken.push_back(frame.shown);
            if (++host.number < 6) ask();
        }
        ASSERT_EQ(host.taken.size(), c.faces.size()) << c.order;
        for (size_t f = 0; f < c.faces.size(); ++f) {
            EXPECT_EQ(host.taken[f].first, static_cast<int>(f)) << c.order;
            EXPECT_EQ(host.taken[f].second, c.faces[f]) << c.order << " face " << f;
            EXPECT_EQ(shown_when_taken[f], static_cast<int>(f)) << c.order << " face " << f;
        }
    }
}

}  // namespace
