// A face turned about 45 degrees has no known reading order: it is refused with its grid,
// while a face turned a little less is read in its own order.
#include "vision/turn_ambiguity.h"

#include <cmath>

#include <gtest/gtest.h>

#include "vision/face_reader.h"
#include "vision/synthetic/face_renderer.h"

namespace vision {
namespace {

// Corners in order around a shape with sides of 100, starting at a fixed point; down is across
// turned by a quarter and scaled by tilt. At 45 degrees across is about (70.7, 70.7) and down
// about (-70.7, 70.7).
std::vector<cv::Point2f> square_turned(double degrees, double tilt = 1.0) {
    const double a = degrees * CV_PI / 180;
    const cv::Point2f across(static_cast<float>(100 * std::cos(a)),
                             static_cast<float>(100 * std::sin(a)));
    const cv::Point2f down(static_cast<float>(-100 * tilt * std::sin(a)),
                           static_cast<float>(100 * tilt * std::cos(a)));
    const cv::Point2f o(300, 200);
    return {o, o + across, o + across + down, o + down};
}

// The cases pin the limit between 1.5 and 3 degrees from the diagonal: 46.5 is ambiguous, 42 and
// 48 are not. 135 counts like 45, since a square grid repeats every quarter turn.
TEST(TurnAmbiguity, OnlyAGridNearTheDiagonalIsAmbiguous) {
    const struct {
        double degrees;
        bool ambiguous;
    } cases[] = {{0, false},  {30, false}, {42, false}, {44, true},  {45, true},
                 {46.5, true}, {48, false}, {-44, true}, {135, true}, {90, false}};
    for (const auto& c : cases)
        EXPECT_EQ(turn_ambiguous(square_turned(c.degrees)), c.ambiguous) << c.degrees;
    // Without corners there is no angle to judge, and the answer is false.
    EXPECT_FALSE(turn_ambiguous({}));
}

TEST(TurnAmbiguity, AFaceTurnedToTheDiagonalIsRefusedWithItsGrid) {
    for (const double roll : {45.0, -45.0, 38.0}) {
        synth::FaceScene scene;
        scene.pose.roll = roll;
        // These letters differ in each of the four turns, so a reading begun at the wrong corner
        // fails the comparison.
        const std::string letters = "RFBLDRFBL";
        const FaceReading r = read_face(synth::render_face(letters, 3, scene));
        if (std::abs(roll) == 45) {
            EXPECT_EQ(r.order, 0) << roll << ": " << r.face;
            EXPECT_EQ(r.problem, FaceProblem::NoGrid) << roll;
            EXPECT_EQ(r.refused_outline.size(), 4u) << roll;
        } else {
            EXPECT_EQ(r.face, letters) << roll << ": " << r.detail;
        }
    }
}

}  // namespace
}  // namespace vision
