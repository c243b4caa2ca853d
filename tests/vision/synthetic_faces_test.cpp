// Photo-like faces from the renderer: perspective, turn, uneven light, blur, noise, clutter.
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/frame_sweep.h"
#include "vision/rubiks_opencv.h"
#include "vision/synthetic/face_renderer.h"

namespace vision {
namespace {

// Renders synthetic cube faces and checks that the vision code reads back the letters that were
// drawn. mild_scene gives the sweep and hidden-sticker tests a fixed pose and look, while the
// derivative test draws random scenes from a seeded generator. In the sweep test sweep_frame goes
// first and yields letters, order and a Canny threshold, and that threshold then drives a fresh
// analyser that must agree.
synth::FaceScene mild_scene(cv::Size size, std::uint32_t seed) {
    synth::FaceScene s;
    s.size = size;
    s.pose = {8, -6, 4, 0.7, 0.5, 0.5};
    s.look.brightness = 1.0;
    s.look.light_gradient = 0.25;
    s.look.light_direction = 30;
    s.look.blur_sigma = 0.6;
    s.look.noise_sigma = 4;
    s.look.clutter = true;
    s.look.seed = seed;
    return s;
}

TEST(SyntheticFaces, SweepLearnsOrderAndReadsFace) {
    const struct {
        int order;
        const char* letters;
        cv::Size size;
    } cases[] = {
        {2, "RBDL", {640, 480}},
        {3, "UURFDLBBU", {640, 480}},
        {3, "LFDBURRUF", {1280, 720}},
        {4, "URFDLBURFDLBUUDD", {640, 480}},
        {4, "BBLLFFRRUUDDLRFB", {1280, 720}},
    };
    // Cases take scene seeds 1 to 5 in table order, so a case inserted in the middle changes the
    // scenes of those after it.
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        const cv::Mat frame = synth::render_face(c.letters, c.order, mild_scene(c.size, seed++));
        const auto result = sweep_frame(frame);
        ASSERT_TRUE(result) << c.letters;
        EXPECT_EQ(result->face, c.letters);
        EXPECT_EQ(result->mode, c.order);
        RubiksOpenCV a;
        cube::Cubface face;
        // One pass at the threshold the sweep settled on must be enough, without any state from
        // the sweep.
        EXPECT_EQ(a.analyze_cube(frame, face, static_cast<float>(result->canny)), c.order);
        EXPECT_EQ(face.ToString(), c.letters);
    }
}

TEST(SyntheticFaces, HiddenStickerGetsSyntheticSquareAtItsPlace) {
    // Counted row by row, 1 is the middle of the top row and 5 the right end of the middle row.
    for (int hidden : {1, 5}) {
        synth::FaceScene scene = mild_scene({640, 480}, 3);
        scene.hidden = {hidden};
        const cv::Mat frame = synth::render_face("UURFDLBBU", 3, scene);
        RubiksOpenCV a;
        cube::Cubface face;
        ASSERT_EQ(a.analyze_cube(frame, face, 12), 3) << a.failure;
        ASSERT_EQ(a.missing.size(), 1u);
        // The estimate comes from the centres of its row and column, so it lands inside the
        // hidden sticker though not on its exact centre.
        const auto centres = synth::sticker_centres(3, scene);
        const cv::Point2f want = centres[static_cast<size_t>(hidden)];
        // The tolerance scales with the distance between neighbouring stickers: 0.3 of it is under
        // the halfway point, so an estimate at a neighbour's place fails.
        const double pitch = cv::norm(centres[1] - centres[0]);
        EXPECT_NEAR(a.missing[0].cx, want.x, 0.3 * pitch);
        EXPECT_NEAR(a.missing[0].cy, want.y, 0.3 * pitch);
        // The estimate must also stand at the hidden sticker's own index, or the letters after it
        // would shift.
        EXPECT_EQ(face.cubies[static_cast<size_t>(hidden)].x, a.missing[0].cx);
    }
}

// The analyser keeps the Sobel derivatives of a frame for its next thresholds; Canny from
// them must give exactly the edges of Canny on the blurred image.
TEST(SyntheticFaces, CannyFromKeptDerivativesMatchesCannyOfTheImage) {
    std::mt19937 rng(9);
    for (int i = 0; i < 4; ++i) {
        const auto scene =
            synth::random_scene(rng, i % 2 ? cv::Size(1280, 720) : cv::Size(640, 480));
        const cv::Mat frame = synth::render_face(synth::random_letters(rng, 3), 3, scene);
        cv::Mat gray, blurred, dx, dy;
        cv::cvtColor(frame, gray, cv::COLOR_RGB2GRAY);
        cv::GaussianBlur(gray, blurred, cv::Size(9, 9), 1);
        // Canny replicates the border for its own Sobel step; the default border would give other
        // derivatives along the image edge.
        cv::Sobel(blurred, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::Sobel(blurred, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
        for (int t : {5, 12, 40, 84}) {
            cv::Mat direct, from_derivatives;
            cv::Canny(blurred, direct, t, 2 * t, 3, true);
            cv::Canny(dx, dy, from_derivatives, t, 2 * t, true);
            // The comparison gives 255 wherever the two edge maps differ, so zero means equality
            // at every pixel.
            EXPECT_EQ(cv::countNonZero(direct != from_derivatives), 0) << i << " threshold " << t;
        }
    }
}

TEST(SyntheticFaces, RendererRejectsBadRequests) {
    const synth::FaceScene scene;
    EXPECT_THROW(synth::render_face("UUU", 2, scene), std::invalid_argument);
    // 25 letters fit order 5, so it is the order that is refused.
    EXPECT_THROW(synth::render_face(std::string(25, 'U'), 5, scene), std::invalid_argument);
    synth::FaceScene tiny;
    tiny.size = {4, 4};
    // Letters and order are good here, which leaves the 4 by 4 picture as the cause.
    EXPECT_THROW(synth::render_face("UUUU", 2, tiny), std::invalid_argument);
    const cv::Mat ok = synth::render_face("UUUU", 2, scene);
    EXPECT_EQ(ok.type(), CV_8UC4);
    EXPECT_EQ(ok.size(), scene.size);
}

}  // namespace
}  // namespace vision
