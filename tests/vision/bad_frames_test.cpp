// Whatever the frame, analyze_cube answers "no face" (0) and leaves the face without stickers.
#include <gtest/gtest.h>

#include "vision/rubiks_opencv.h"

namespace vision {
namespace {

cv::Mat noise(cv::Size size, int type) {
    cv::Mat m(size, type);
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    cv::RNG rng(7);
    // The upper bound is exclusive, so each channel takes values from 0 to 255.
    rng.fill(m, cv::RNG::UNIFORM, 0, 256);
    return m;
}

TEST(BadFrames, GiveNoFaceAndNoStickers) {
    // The cases cover a frame without data, tiny frames, other channel counts and depths, and
    // 8-bit frames of four channels with no face in them.
    const struct {
        const char* name;
        cv::Mat frame;
    } cases[] = {
        {"empty", cv::Mat()},
        {"1 x 1", cv::Mat(1, 1, CV_8UC4, cv::Scalar(200, 10, 10, 255))},
        {"1 x 640", cv::Mat(1, 640, CV_8UC4, cv::Scalar(200, 10, 10, 255))},
        {"three channels", noise({640, 480}, CV_8UC3)},
        {"one channel", noise({640, 480}, CV_8UC1)},
        {"16-bit RGBA", cv::Mat(480, 640, CV_16UC4, cv::Scalar::all(1000))},
        {"float RGBA", cv::Mat(480, 640, CV_32FC4, cv::Scalar::all(0.5))},
        {"all black", cv::Mat(480, 640, CV_8UC4, cv::Scalar(0, 0, 0, 255))},
        {"all white", cv::Mat(480, 640, CV_8UC4, cv::Scalar::all(255))},
        {"noise 640 x 480", noise({640, 480}, CV_8UC4)},
        {"noise 1280 x 720", noise({1280, 720}, CV_8UC4)},
    };
    for (const auto& c : cases) {
        // A new analyser and face for each case, so no failure text or sticker can carry over from
        // the one before.
        RubiksOpenCV a;
        cube::Cubface face;
        EXPECT_EQ(a.analyze_cube(c.frame, face, 12), 0) << c.name;
        EXPECT_TRUE(face.cubies.empty()) << c.name;
        // A result of 0 must come with a reason in failure.
        EXPECT_FALSE(a.failure.empty()) << c.name;
    }
}

TEST(BadFrames, HugeFrameGivesNoFace) {
    // 10000 x 10000 pixels of 4 bytes are 400 million bytes.
    const cv::Mat frame(10000, 10000, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    RubiksOpenCV a;
    cube::Cubface face;
    EXPECT_EQ(a.analyze_cube(frame, face, 12), 0);
    // The exact reason matters: the frame must be turned down for having no squares, not for its
    // size.
    EXPECT_EQ(a.failure, "no squares in image");
    EXPECT_TRUE(face.cubies.empty());
}

}  // namespace
}  // namespace vision
