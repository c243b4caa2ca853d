#include <gtest/gtest.h>

#include "fake_scan_host.h"
#include "vision/scan_states.h"
#include "vision/synthetic/face_renderer.h"

namespace {

using vision::BuildCubeScan;
using vision::RecognitionScan;
using vision::testing::FakeHost;

// A face held slightly tilted and turned, in uneven light, as a camera would see it.
cv::Mat face_picture(const std::string& letters, int order) {
    vision::synth::FaceScene scene;
    scene.pose = {8, -6, 4, 0.7, 0.5, 0.5};
    scene.look.light_gradient = 0.25;
    scene.look.light_direction = 30;
    scene.look.blur_sigma = 0.6;
    scene.look.noise_sigma = 4;
    scene.look.clutter = true;
    return vision::synth::render_face(letters, order, scene);
}

TEST(ScanStates, SweepFindsTheOrderAndAMiddleThreshold) {
    // The first pair spells out its type because the element type of the list is deduced from it;
    // the second is then converted to it.
    for (const auto& [letters, order] :
         {std::pair<std::string, int>{"URFDLBBUR", 3}, {"URFDLBBURFDLUUFD", 4}}) {
        FakeHost host;
        BuildCubeScan scan;
        scan.Enter();
        const cv::Mat frame = face_picture(letters, order);
        int frames = 0;
        // The limit ends the loop when no order is found, and the assertion after it then reports
        // the failure.
        while (host.built == 0 && frames < 64) {
            scan.Update(frame, host);
            scan.Update(cv::Mat(), host);  // frames without a picture change nothing
            ++frames;
        }
        ASSERT_EQ(host.built, order) << letters;
        // 16 frames of five are 80 thresholds, and 5 + 80 - 1 = 84. The empty pictures in between
        // are not counted here, so the exact 16 also shows that they use up no thresholds.
        EXPECT_EQ(frames, 16);  // five thresholds per frame, 5 to 84
        // The learned threshold is one of those that read the winning face string.
        const auto& readings = scan.readings().readings();
        bool found = false;
        for (const auto& [face, thresholds] : readings)
            for (int t : thresholds)
                found |= (face == letters && t == static_cast<int>(host.canny));
        EXPECT_TRUE(found);
    }
}

TEST(ScanStates, SweepStartsOverWithoutAFace) {
    FakeHost host;
    BuildCubeScan scan;
    scan.Enter();
    const cv::Mat blank(480, 640, CV_8UC4, cv::Scalar(40, 40, 40, 255));
    // 40 frames are more than twice the 16 of a full sweep, so a sweep that did not start over
    // would be at its end by now.
    for (int i = 0; i < 40; ++i) scan.Update(blank, host);
    EXPECT_EQ(host.built, 0);
    EXPECT_TRUE(scan.logEvt);
    EXPECT_LT(scan.curCanny, BuildCubeScan::kLastCanny);
}

TEST(ScanStates, RecognitionNeedsNineIdenticalReadingsAndOnlyAnotherReadingBreaksThem) {
    const cv::Mat a = face_picture("URFDLBBUR", 3);
    const cv::Mat b = face_picture("URFDLBBUU", 3);
    const cv::Mat small = face_picture("URFD", 2);  // another order: counts as no face
    const cv::Mat blank(480, 640, CV_8UC4, cv::Scalar(40, 40, 40, 255));
    {  // a different reading starts the run over
        FakeHost host;
        // No sweep runs here, so the threshold it would have learned is set by hand before Enter.
        host.canny = 20;
        RecognitionScan scan;
        scan.Enter(host);
        for (int i = 0; i < 8; ++i) scan.Update(a, host);
        scan.Update(b, host);
        // One reading of b leaves a single entry with count 1: the eight readings of a are
        // dropped, not kept beside it.
        ASSERT_EQ(scan.recogDict.size(), 1u);
        EXPECT_EQ(scan.recogDict.begin()->second, 1);
        for (int i = 0; i < 8; ++i) scan.Update(a, host);
        EXPECT_EQ(host.succeeded, 0);
        scan.Update(a, host);
        EXPECT_EQ(host.succeeded, 1);
        EXPECT_TRUE(scan.recog);
        const int previews = host.previews;
        scan.Update(a, host);  // accepted: no more analysis
        EXPECT_EQ(host.previews, previews);
    }
    {  // frames without the face between the readings keep the run
        FakeHost host;
        host.canny = 20;
        RecognitionScan scan;
        scan.Enter(host);
        for (int i = 0; i < 8; ++i) {
            scan.Update(a, host);
            scan.Update(i % 2 ? blank : small, host);
            scan.Update(cv::Mat(), host);
        }
        // Of the 24 updates, eight read the face and eight see a picture without a fitting one;
        // only the latter count as blanks, so the eight empty pictures are not reported to the
        // host.
        EXPECT_EQ(host.blanks, 8);
        ASSERT_EQ(scan.recogDict.size(), 1u);
        EXPECT_EQ(scan.recogDict.begin()->second, 8);
        EXPECT_EQ(host.succeeded, 0);
        scan.Update(a, host);
        EXPECT_EQ(host.succeeded, 1);
    }
}

TEST(ScanStates, AnAcceptedFaceIsNotAnalysedAgain) {
    FakeHost host;
    host.accepted = true;
    RecognitionScan scan;
    scan.Enter(host);
    scan.Update(face_picture("URFDLBBUR", 3), host);
    EXPECT_EQ(host.previews + host.blanks, 0);
}

// A 2x2x2 face still held after it was taken is not taken as the next face, and says so; once
// the camera has seen no face for a moment (the cube turned), the same letters are the next face.
TEST(ScanStates, AFaceStillInViewAfterItWasTakenIsNotTheNextOne) {
    const cv::Mat face = face_picture("URFD", 2);
    const cv::Mat blank(480, 640, CV_8UC4, cv::Scalar(40, 40, 40, 255));
    struct NumberedHost : FakeHost {
        int number = 0;
        int face_number() const override { return number; }
    } host;
    host.mode = 2;
    host.canny = 20;
    RecognitionScan scan;
    scan.Enter(host);
    for (int i = 0; i < 9; ++i) scan.Update(face, host);
    ASSERT_EQ(host.succeeded, 1);
    host.number = 1;
    scan.Enter(host);
    for (int i = 0; i < vision::kHintAfterFrames; ++i) scan.Update(face, host);
    EXPECT_EQ(host.succeeded, 1);
    EXPECT_EQ(scan.hint(), vision::FaceProblem::FaceAgain);
    // Asked for that face again (to scan it afresh), it is taken.
    {
        RecognitionScan again = scan;
        NumberedHost same = host;
        same.number = 0;
        again.Enter(same);
        for (int i = 0; i < 9; ++i) again.Update(face, same);
        EXPECT_EQ(same.succeeded, 2);
    }
    for (int i = 0; i < RecognitionScan::kAwayFrames; ++i) scan.Update(blank, host);
    for (int i = 0; i < 9; ++i) scan.Update(face, host);
    EXPECT_EQ(host.succeeded, 2);
}

}  // namespace
