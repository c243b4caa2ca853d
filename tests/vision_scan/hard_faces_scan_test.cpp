// The live scanning steps on faces the sweep's own rule does not read (turned, tilted,
// other sticker shades, dark stickers): the order is found and the face accepted for every order,
// and a scene without a face gets a hint instead of silence.
#include <gtest/gtest.h>

#include "fake_scan_host.h"
#include "vision/scan_states.h"
#include "vision/synthetic/scan_conditions.h"

namespace {

using vision::BuildCubeScan;
using vision::RecognitionScan;
using vision::testing::FakeHost;

// One scene; `jitter` moves the face a little and draws new sensor noise, as from frame to frame.
cv::Mat hard_face(const std::string& letters, int order, const char* condition, int jitter) {
    std::mt19937 rng(5);
    auto scene = vision::synth::random_scene(rng, {640, 480});
    scene.pose.roll = 32;
    scene.pose.tilt_x = 18;
    scene.pose.tilt_y = -12;
    vision::synth::scan_condition(condition).apply(scene, rng);
    scene.pose.centre_x += 0.004 * jitter;
    scene.look.seed += static_cast<std::uint32_t>(jitter);
    return vision::synth::render_face(letters, order, scene);
}

TEST(HardFacesScan, OrderFoundAndFaceAcceptedForEveryOrder) {
    const struct {
        int order;
        const char* letters;
        const char* condition;
    } cases[] = {
        {2, "URFD", "plain"},
        {3, "URFDLBURF", "plain"},
        {4, "URFDLBURFDLBURFD", "plain"},
        {3, "BRFDLBURU", "shades"},
        {3, "RUBDRBLUB", "dark_stickers"},
        {2, "UDLF", "stickerless"},
        {4, "URFDLBURFDLBURFD", "stickerless"},
        {3, "DFLLRRLBU", "warm3000K"},
        {3, "LUDRBFULD", "dim_noise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " " + c.letters);
        // A little frame-to-frame change, as from a camera.
        std::vector<cv::Mat> frames;
        for (int k = 0; k < 3; ++k)
            frames.push_back(hard_face(c.letters, c.order, c.condition, k + 1));
        FakeHost host;
        BuildCubeScan build;
        build.Enter();
        for (int f = 0; f < 40 && host.built == 0; ++f) build.Update(frames[f % 3], host);
        ASSERT_EQ(host.built, c.order);

        host.mode = c.order;
        RecognitionScan recog;
        recog.Enter(host);
        for (int f = 0; f < 30 && !recog.recog; ++f) recog.Update(frames[f % 3], host);
        EXPECT_TRUE(recog.recog) << host.previews << " previews, " << host.blanks << " blanks, "
                                 << host.stored << " hint " << vision::problem_code(recog.hint());
        EXPECT_EQ(host.stored, c.letters);
        EXPECT_EQ(recog.hint(), vision::FaceProblem::None);
    }
}

TEST(HardFacesScan, NoFaceForSecondsGivesAHintOnce) {
    FakeHost host;
    BuildCubeScan build;
    build.Enter();
    const cv::Mat dark(480, 640, CV_8UC4, cv::Scalar(6, 6, 6, 255));
    int news = 0;
    for (int f = 0; f < vision::kHintAfterFrames - 1; ++f) {
        build.Update(dark, host);
        news += build.hint_is_new();
    }
    EXPECT_EQ(build.hint(), vision::FaceProblem::None);  // not before a few seconds
    for (int f = 0; f < 40; ++f) {
        build.Update(dark, host);
        news += build.hint_is_new();
    }
    EXPECT_EQ(build.hint(), vision::FaceProblem::TooDark);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(host.built, 0);

    host.mode = 3;
    RecognitionScan recog;
    recog.Enter(host);
    const cv::Mat far(480, 640, CV_8UC4, cv::Scalar(120, 130, 140, 255));
    for (int f = 0; f < vision::kHintAfterFrames; ++f) recog.Update(far, host);
    EXPECT_EQ(recog.hint(), vision::FaceProblem::NoSquares);
}

}  // namespace
