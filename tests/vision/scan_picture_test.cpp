/*
 * Drawn faces and black frames are scanned at one fixed threshold or through the sweep, and the
 * resulting outcome is checked as a text line, as JSON and as an annotated picture. A success line
 * holds the order and the face, plus the threshold after a sweep; a failure line starts with 0 and
 * gives the reason. The order is asserted before stickers are indexed, since a failed scan reports
 * order 0.
 */
#include "vision/scan_picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drawn_face.h"

namespace vision {
namespace {

TEST(ScanPicture, LineAndJsonOfAFace) {
    // The dot leaves cell 4 undrawn, so exactly that sticker must come back marked synthetic.
    testing::DrawnGrid g{3, "URFD.BURF"};
    const ScanOutcome out = scan_picture(testing::draw_grid(g), 12, true);
    ASSERT_EQ(out.order, 3) << out.failure;
    EXPECT_EQ(outcome_line(out), "3 " + out.face);
    EXPECT_EQ(out.synthetic,
              (std::vector<bool>{false, false, false, false, true, false, false, false, false}));

    const auto j = nlohmann::json::parse(outcome_json(out, "a.png"));
    EXPECT_EQ(j["file"], "a.png");
    EXPECT_EQ(j["order"], 3);
    EXPECT_EQ(j["face"], out.face);
    ASSERT_EQ(j["stickers"].size(), 9u);
    EXPECT_EQ(j["stickers"][4]["synthetic"], true);
    EXPECT_EQ(j["stickers"][0]["letter"], "U");
    EXPECT_FLOAT_EQ(j["stickers"][0]["x"].get<float>(), out.stickers[0].x);
    EXPECT_FLOAT_EQ(j["stickers"][2]["rgb"][0].get<float>(), out.stickers[2].r);

    ASSERT_EQ(out.annotated.size(), g.size);
    EXPECT_EQ(out.annotated.type(), CV_8UC3);
    // Outlines (green) and the synthetic mark (magenta) are drawn.
    cv::Mat green, magenta;
    // Both colour ranges treat the first and third channels alike, so they hold for RGB and BGR.
    cv::inRange(out.annotated, cv::Scalar(0, 200, 0), cv::Scalar(40, 255, 40), green);
    cv::inRange(out.annotated, cv::Scalar(230, 0, 230), cv::Scalar(255, 30, 255), magenta);
    EXPECT_GT(cv::countNonZero(green), 8 * 100);
    EXPECT_GT(cv::countNonZero(magenta), 20);
}

TEST(ScanPicture, FailuresAndSweepThresholdInTheLine) {
    const ScanOutcome none = scan_picture(cv::Mat(120, 160, CV_8UC4, cv::Scalar::all(0)), 12);
    EXPECT_EQ(outcome_line(none), "0 no squares in image");
    EXPECT_EQ(nlohmann::json::parse(outcome_json(none, "x"))["error"], "no squares in image");

    const ScanOutcome swept = sweep_picture(testing::draw_grid({3, "URFDLBURF"}));
    ASSERT_EQ(swept.order, 3) << swept.failure;
    EXPECT_TRUE(swept.swept);
    // The line shows the threshold cut to a whole number.
    EXPECT_EQ(outcome_line(swept), "3 URFDLBURF " + std::to_string(int(swept.canny)));

    const ScanOutcome no_sweep = sweep_picture(cv::Mat(120, 160, CV_8UC4, cv::Scalar::all(0)));
    EXPECT_EQ(no_sweep.order, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(outcome_line(no_sweep).rfind("0 no face string agreed", 0), 0u);
}

}  // namespace
}  // namespace vision
