// A face that is no new face of the cube is refused with a hint: a grey picture, a centre that
// is not the one asked for, a face or centre already accepted; a new face with the asked centre
// is accepted.
#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "fake_scan_host.h"
#include "vision/color_checks.h"
#include "vision/face_reader.h"
#include "vision/synthetic/face_renderer.h"

namespace {

using vision::FaceProblem;
using vision::RecognitionScan;
using vision::testing::FakeHost;

cv::Mat refusal_picture(const std::string& letters, int order, int jitter = 0) {
    vision::synth::FaceScene scene;
    scene.pose.roll = 6;
    scene.pose.centre_x += 0.004 * jitter;
    scene.look.seed += static_cast<std::uint32_t>(jitter);
    return vision::synth::render_face(letters, order, scene);
}

cube::Cubface accepted_face(const std::string& letters) {
    cube::Cubface face;
    for (char c : letters) {
        const cv::Vec3b rgb = vision::synth::sticker_rgb(c);
        cube::Cublet s(0, 0, 20, 20, std::string(1, c), 0, 0, true);
        s.r = rgb[0];
        s.g = rgb[1];
        s.b = rgb[2];
        face.cubies.push_back(s);
    }
    face.succeed = true;
    return face;
}

// Runs the recognition on frames of `letters` for up to `frames` frames.
RecognitionScan scan_frames(FakeHost& host, const std::string& letters, int order, int frames) {
    std::vector<cv::Mat> pictures;
    for (int k = 0; k < 3; ++k) pictures.push_back(refusal_picture(letters, order, k));
    RecognitionScan recog;
    recog.Enter(host);
    for (int f = 0; f < frames && !recog.recog; ++f) recog.Update(pictures[f % 3], host);
    return recog;
}

TEST(FaceRefusals, EachRefusalAndItsHint) {
    const struct {
        const char* name;
        const char* letters;
        int order;
        char asked;
        std::vector<std::string> before;
        FaceProblem hint;
    } cases[] = {
        {"the centre asked for, a new face", "RFDBRLUUF", 3, 'R', {"UUBFURDLF"}, FaceProblem::None},
        {"another centre", "RFDBUUUUF", 3, 'R', {}, FaceProblem::WrongCentre},
        {"the white face again", "UUBFURDLF", 3, 'R', {"UUBFURDLF"}, FaceProblem::FaceAgain},
        {"the white face again, turned",
         "FLDRUFBUU",
         3,
         'R',
         {"UUBFURDLF"},
         FaceProblem::FaceAgain},
        {"a centre taken, other stickers",
         "RFDBUUUUF",
         3,
         'R',
         {"UUBFURDLF"},
         FaceProblem::FaceAgain},
        {"a 4x4x4 face again",
         "URFDLBURFDLBURFD",
         4,
         0,
         {"URFDLBURFDLBURFD"},
         FaceProblem::FaceAgain},
        {"a 2x2x2 face like another", "URFD", 2, 0, {"URFD"}, FaceProblem::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.mode = c.order;
        host.centre = c.asked;
        for (const auto& b : c.before) host.others.push_back(accepted_face(b));
        const RecognitionScan recog = scan_frames(host, c.letters, c.order, 80);
        if (c.hint == FaceProblem::None) {
            EXPECT_TRUE(recog.recog);
            EXPECT_EQ(host.stored, c.letters);
        } else {
            EXPECT_FALSE(recog.recog) << host.stored;
            EXPECT_EQ(recog.hint(), c.hint) << vision::problem_code(recog.hint());
            // The hint names the centre seen where a face has one.
            EXPECT_EQ(recog.hint_centre(), c.order == 3 ? c.letters[4] : 0);
        }
    }
}

// A fingertip (dark skin) over part of an edge sticker of a green face, from outside the face:
// the cell's colour, a mix, could pass for a sticker's, but the live road accepts no face and
// says why, frame after frame.
TEST(FaceRefusals, AFingerOverAStickerIsRefused) {
    std::vector<cv::Mat> pictures;
    for (int k = 0; k < 3; ++k) {
        cv::Mat picture = refusal_picture("FFFFFFFFF", 3, k);
        const vision::FaceReading clean = vision::read_face(picture);
        ASSERT_EQ(clean.order, 3) << clean.detail;
        const cube::Cublet& edge = clean.stickers[1];
        const cube::Cublet& middle = clean.stickers[4];
        const cv::Point tip(cvRound(edge.x + 0.45f * (edge.x - middle.x)),
                            cvRound(edge.y + 0.45f * (edge.y - middle.y)));
        const int pitch = cvRound(std::hypot(edge.x - middle.x, edge.y - middle.y));
        cv::ellipse(picture, tip, cv::Size(pitch * 2 / 5, pitch * 3 / 5), 0, 0, 360,
                    cv::Scalar(150, 100, 70, 255), cv::FILLED);
        pictures.push_back(picture);
    }
    FakeHost host;
    RecognitionScan recog;
    recog.Enter(host);
    for (int f = 0; f < 80 && !recog.recog; ++f) recog.Update(pictures[f % 3], host);
    EXPECT_FALSE(recog.recog) << host.stored;
    EXPECT_EQ(recog.hint(), FaceProblem::StrangeColour) << vision::problem_code(recog.hint());
}

TEST(FaceRefusals, AGreyFrameIsNoFace) {
    cv::Mat grey, grey_rgba;
    cv::cvtColor(refusal_picture("URFDLBURF", 3), grey, cv::COLOR_RGBA2GRAY);
    cv::cvtColor(grey, grey_rgba, cv::COLOR_GRAY2RGBA);
    FakeHost host;
    RecognitionScan recog;
    recog.Enter(host);
    for (int f = 0; f < 70; ++f) recog.Update(grey_rgba, host);
    EXPECT_FALSE(recog.recog);
    EXPECT_EQ(recog.hint(), FaceProblem::NoColour);
}

}  // namespace
