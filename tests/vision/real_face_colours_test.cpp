// The colours of the real face photos of the test data, measured in the publisher's sticker
// boxes (so that the grid finder plays no part) and read as faces: per kind of cube, faces read
// whole, wrong (read as a face, so a wrong accept) and refused as unsure.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

#include <opencv2/imgproc.hpp>

#include "real_faces.h"
#include "vision/color_reading.h"

namespace {

// The colour of a box's central part as the face reader measures a cell: the per-channel median
// of its more saturated half (a glare spot does not wash the colour out).
cube::Cublet measured(const cv::Mat& rgba, const cv::Rect2f& box) {
    const cv::Rect centre =
        cv::Rect(cv::Point(cvRound(box.x + 0.22f * box.width), cvRound(box.y + 0.22f * box.height)),
                 cv::Size(cvRound(0.56f * box.width), cvRound(0.56f * box.height))) &
        cv::Rect(0, 0, rgba.cols, rgba.rows);
    std::vector<cv::Vec4b> pixels;
    for (int y = centre.y; y < centre.y + centre.height; ++y)
        for (int x = centre.x; x < centre.x + centre.width; ++x)
            pixels.push_back(rgba.at<cv::Vec4b>(y, x));
    auto spread = [](const cv::Vec4b& p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    };
    std::sort(pixels.begin(), pixels.end(),
              [&](const cv::Vec4b& a, const cv::Vec4b& b) { return spread(a) > spread(b); });
    pixels.resize(pixels.size() - pixels.size() / 2);
    cube::Cublet s(0, 0, 20, 20, "A", 0, 0, true);
    std::array<float*, 3> out = {&s.r, &s.g, &s.b};
    for (int c = 0; c < 3 && !pixels.empty(); ++c) {
        std::vector<uchar> v;
        for (const auto& p : pixels) v.push_back(p[c]);
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        *out[c] = v[v.size() / 2];
    }
    return s;
}

TEST(RealFaceColours, ReadWholeAndNoWrongAcceptPerKindOfCube) {
    const auto photos = real_faces::load(std::string(CUBEWISE_TEST_DATA) + "/real-faces");
    struct Tally {
        int whole = 0, wrong = 0, unsure = 0;
    };
    std::map<std::string, Tally> tally;
    for (const auto& photo : photos) {
        if (photo.boxes.size() != 9) continue;  // a few photos lack a box
        // The boxes row by row as the photo shows them.
        std::vector<cv::Rect2f> boxes = photo.boxes;
        std::sort(boxes.begin(), boxes.end(),
                  [](const cv::Rect2f& a, const cv::Rect2f& b) { return a.y < b.y; });
        for (int row = 0; row < 3; ++row)
            std::sort(boxes.begin() + 3 * row, boxes.begin() + 3 * row + 3,
                      [](const cv::Rect2f& a, const cv::Rect2f& b) { return a.x < b.x; });
        std::vector<cube::Cublet> stickers;
        for (const auto& box : boxes) stickers.push_back(measured(photo.rgba, box));
        const vision::ColourVerdict v = vision::read_colours(stickers);
        Tally& t = tally[photo.kind];
        if (*std::min_element(v.margin.begin(), v.margin.end()) < vision::kUnsureMargin)
            ++t.unsure;
        else if (std::string(v.letters.begin(), v.letters.end()) == photo.letters)
            ++t.whole;
        else
            ++t.wrong;
    }
    for (const auto& [kind, t] : tally)
        std::cout << kind << ": " << t.whole << " whole, " << t.wrong << " wrong, " << t.unsure
                  << " unsure\n";
    // Measured when this test was written (10 black, 15 white, 31 stickerless faces with nine
    // boxes): black 9 whole / 0 wrong / 1 unsure, white 13/0/2, stickerless 25/1/5 (the wrong
    // one a bluish white under a strong cyan cast).
    EXPECT_GE(tally["black"].whole, 9);
    EXPECT_GE(tally["white"].whole, 13);
    EXPECT_GE(tally["stickerless"].whole, 25);
    EXPECT_EQ(tally["black"].wrong + tally["white"].wrong, 0);
    EXPECT_LE(tally["stickerless"].wrong, 1);
}

}  // namespace
