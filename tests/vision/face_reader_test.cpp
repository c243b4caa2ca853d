// The scan's road: the sweep's successes stay as they were, harder renders are read, no
// order is accepted that the face does not have, and no frame breaks it.
#include "vision/face_reader.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "pinned_scenes.h"
#include "vision/reading_report.h"
#include "vision/scan_picture.h"
#include "vision/synthetic/scan_conditions.h"

namespace vision {
namespace {

// Recorded from the threshold sweep alone (sweep_picture) before the road was built around it:
// scene index of pinned_scenes() and the face string it read. The road must read the same grid;
// its colours, read as a face, are the right ones. The warm-light scene (15) read yellow as
// orange: without a white sticker to show the light, its yellow lies near the line between
// yellow and orange, and the face is read right or refused, never read wrong.
const struct {
    int scene;
    const char* face;
} kSweepReadings[] = {
    {0, "FBRR"},       {1, "BLFL"},       {2, "UFFB"},       {3, "FFRB"},
    {5, "LLDL"},       {6, "RRLD"},       {7, "LURF"},       {9, "FUDD"},
    {10, "BBFF"},      {11, "RUFU"},      {15, "LFLLRRLBR"}, {17, "DULRFDRUD"},
    {18, "FFDFLRRLD"}, {19, "DUFFLRFDB"}, {22, "BLUUFDRBF"}, {32, "UBFUDFFFFRLLFFLF"},
};

TEST(FaceReader, KeepsTheSweepsReadings) {
    const auto scenes = testing::pinned_scenes();
    for (const auto& pin : kSweepReadings) {
        const auto& p = scenes[static_cast<size_t>(pin.scene)];
        const cv::Mat frame = synth::render_face(p.letters, p.order, p.scene);
        const FaceReading as_measured = read_face_as_measured(frame);
        EXPECT_EQ(as_measured.face, pin.face) << "scene " << pin.scene;
        EXPECT_EQ(as_measured.rule, "sweep") << "scene " << pin.scene;
        const FaceReading r = read_face(frame);
        if (pin.scene == 15 && r.order == 0) {
            EXPECT_EQ(r.problem, FaceProblem::UnsureColour) << r.detail;
            continue;
        }
        EXPECT_EQ(r.face, p.letters) << "scene " << pin.scene << ": " << r.detail;
        EXPECT_EQ(r.order, p.order) << "scene " << pin.scene;
    }
}

TEST(FaceReader, ReadsHardRendersAndNeverAWrongOrder) {
    // Turned and tilted faces the sweep does not read; each order, several conditions.
    int read = 0, total = 0;
    for (const char* condition : {"plain", "quarter_frame", "frame_1920x1080", "shades"})
        for (int order = 2; order <= 4; ++order) {
            std::mt19937 rng(static_cast<unsigned>(order * 31 + 7));
            for (int k = 0; k < 4; ++k) {
                auto scene = synth::random_scene(rng, {640, 480});
                synth::set_pose_range(scene, rng, 30, 25);
                synth::scan_condition(condition).apply(scene, rng);
                const std::string letters = synth::random_letters(rng, order);
                const FaceReading r = read_face(synth::render_face(letters, order, scene));
                ++total;
                read += r.order == order && r.face == letters;
                EXPECT_TRUE(r.order == 0 || r.order == order)
                    << condition << " order " << order << " read as " << r.order << ": "
                    << r.detail;
                if (r.order != 0) {
                    EXPECT_EQ(r.stickers.size(), static_cast<size_t>(order * order));
                    EXPECT_EQ(r.outline.size(), 4u);
                }
            }
        }
    // The sweep alone reads none of these; the road reads most.
    EXPECT_GE(read, total / 2) << read << " of " << total;
}

TEST(FaceReader, FacesOnceReadWithAWrongOrderAreNoFaceOrTheirOwn) {
    // Drawn as the condition benchmark draws them: a stickerless 3x3 whose lower rows the
    // lattice finder took for a 2x2, a 4x4 with a finger over a sticker that the agreed
    // readings took for a 2x2, and a 2x2 that the lattice finder once read through a shape in
    // the background and a cell at the picture's edge.
    const struct {
        const char* condition;
        int order, index;
    } cases[] = {{"stickerless", 3, 13}, {"finger", 4, 4}, {"dark_stickers", 2, 0}};
    for (const auto& c : cases) {
        std::mt19937 rng(static_cast<unsigned>(977 * c.order + 13));
        for (int k = 0; k <= c.index; ++k) {
            auto scene = synth::random_scene(rng, {640, 480});
            synth::set_pose_range(scene, rng, 30, 25);
            synth::scan_condition(c.condition).apply(scene, rng);
            const std::string letters = synth::random_letters(rng, c.order);
            if (k < c.index) continue;
            const FaceReading r = read_face(synth::render_face(letters, c.order, scene));
            EXPECT_TRUE(r.order == 0 || (r.order == c.order && r.face == letters))
                << c.condition << " " << letters << " read as " << r.order << " " << r.face << ": "
                << r.detail;
        }
    }
}

// A finger over a sticker, turned and tilted up to 15 degrees: the finger faces of the pose
// benchmark (BM_PoseRange), drawn in its order. The face is refused, or read right where the
// sticker still shows; the finger is never read as a sticker.
TEST(FaceReader, AFingerOverAStickerIsNeverReadAsOne) {
    std::mt19937 rng(31 * 15 + 15);
    int fingers = 0;
    for (const auto& condition : synth::scan_conditions()) {
        if (condition.name == "frame_4000x3000") continue;
        for (int order = 2; order <= 4; ++order)
            for (int k = 0; k < 6; ++k) {
                auto scene = synth::random_scene(rng, {640, 480});
                synth::set_pose_range(scene, rng, 15, 15);
                condition.apply(scene, rng);
                const std::string letters = synth::random_letters(rng, order);
                if (condition.name != "finger") continue;
                ++fingers;
                const FaceReading r = read_face(synth::render_face(letters, order, scene));
                EXPECT_TRUE(r.order == 0 || r.face == letters)
                    << order << " " << k << ": " << letters << " read as " << r.face << " by "
                    << r.rule << ": " << r.detail;
            }
    }
    EXPECT_EQ(fingers, 18);
}

TEST(FaceReader, StickerPositionsAreInFramePixels) {
    synth::FaceScene scene;
    scene.size = {3000, 2000};
    scene.pose.roll = 30;
    const FaceReading r = read_face(synth::render_face("URFDLBURF", 3, scene));
    ASSERT_EQ(r.order, 3) << r.detail;
    EXPECT_EQ(r.face, "URFDLBURF");
    const auto truth = synth::sticker_centres(3, scene);
    for (size_t k = 0; k < truth.size(); ++k) {
        EXPECT_NEAR(r.stickers[k].x, truth[k].x, 20) << k;
        EXPECT_NEAR(r.stickers[k].y, truth[k].y, 20) << k;
    }
}

TEST(FaceReader, FramesOfAnySizeOrTypeGiveAReason) {
    cv::Mat noise(480, 640, CV_8UC3);
    cv::RNG(3).fill(noise, cv::RNG::UNIFORM, 0, 256);
    const struct {
        const char* name;
        cv::Mat frame;
        FaceProblem problem;
    } cases[] = {
        {"empty", cv::Mat(), FaceProblem::NoPicture},
        {"1 x 1", cv::Mat(1, 1, CV_8UC4, cv::Scalar::all(9)), FaceProblem::NoPicture},
        {"two channels", cv::Mat(100, 100, CV_8UC2, cv::Scalar::all(9)), FaceProblem::NoPicture},
        {"16-bit", cv::Mat(100, 100, CV_16UC4, cv::Scalar::all(9)), FaceProblem::NoPicture},
        {"float", cv::Mat(100, 100, CV_32FC3, cv::Scalar::all(0.5)), FaceProblem::NoPicture},
        {"black", cv::Mat(480, 640, CV_8UC4, cv::Scalar(0, 0, 0, 255)), FaceProblem::TooDark},
        {"white grey", cv::Mat(480, 640, CV_8UC1, cv::Scalar(255)), FaceProblem::NoSquares},
    };
    for (const auto& c : cases) {
        const FaceReading r = read_face(c.frame);
        EXPECT_EQ(r.order, 0) << c.name;
        EXPECT_EQ(r.problem, c.problem) << c.name << ": " << r.detail;
        EXPECT_FALSE(reading_line(r).empty());
    }
    EXPECT_EQ(read_face(noise).order, 0);
    // A grey picture of a face has a grid but no colour: no face, whether it has one channel
    // or three.
    cv::Mat grey, grey_rgb;
    cv::cvtColor(synth::render_face("URFDLBURF", 3, {}), grey, cv::COLOR_RGBA2GRAY);
    cv::cvtColor(grey, grey_rgb, cv::COLOR_GRAY2RGB);
    for (const cv::Mat& picture : {grey, grey_rgb}) {
        const FaceReading r = read_face(picture);
        EXPECT_EQ(r.order, 0) << r.face;
        EXPECT_EQ(r.problem, FaceProblem::NoColour) << r.detail;
    }
    // 8000 x 8000 is shrunk to working size; 20000 x 20000 is refused.
    EXPECT_EQ(read_face(cv::Mat(8000, 8000, CV_8UC1, cv::Scalar(128))).problem,
              FaceProblem::NoSquares);
    EXPECT_EQ(read_face(cv::Mat(20000, 20000, CV_8UC1, cv::Scalar(128))).problem,
              FaceProblem::NoPicture);
}

TEST(FaceReader, EveryProblemHasATextAndAnId) {
    for (int p = 0; p <= static_cast<int>(FaceProblem::UnsureColour); ++p) {
        const auto problem = static_cast<FaceProblem>(p);
        EXPECT_STRNE(problem_advice(problem), "");
        EXPECT_EQ(problem_text_id(problem), 10200 + p);
        EXPECT_STRNE(problem_code(problem), "unknown");
    }
}

}  // namespace
}  // namespace vision
