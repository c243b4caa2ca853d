// Sticker-like blobs for the lattice finder: tiles told apart by colour alone, and touching tiles
// of one colour split into cells.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "vision/square_blobs.h"

namespace vision {
namespace {

constexpr int kPitch = 100;
const cv::Point kOrigin(170, 90);

cv::Point2f tile_centre(int col, int row) {
    return {kOrigin.x + (col + 0.5f) * kPitch, kOrigin.y + (row + 0.5f) * kPitch};
}

// Stickerless tiles that touch, with no seam, on a dark table: `colours` row by row.
cv::Mat touching_tiles(const std::vector<cv::Scalar>& colours) {
    cv::Mat img(480, 640, CV_8UC4, cv::Scalar(30, 26, 24, 255));
    for (size_t k = 0; k < colours.size(); ++k)
        cv::rectangle(img,
                      cv::Rect(kOrigin.x + static_cast<int>(k % 3) * kPitch,
                               kOrigin.y + static_cast<int>(k / 3) * kPitch, kPitch, kPitch),
                      colours[k], cv::FILLED);
    return img;
}

// The blobs of `search` within a fifth of a cell of `centre`.
int blobs_at(const BlobSearch& search, cv::Point2f centre) {
    int n = 0;
    for (const auto& b : search.blobs) n += cv::norm(b.centre - centre) < 0.2 * kPitch;
    return n;
}

TEST(SquareBlobs, TilesOfEqualBrightnessAreOutlinedByTheirColour) {
    // Pastel tiles whose brightest channel is the same: no brightness edge between them.
    const cv::Scalar pink(230, 130, 150, 255), mint(130, 230, 170, 255), sky(120, 180, 230, 255),
        lemon(230, 230, 120, 255), salmon(230, 160, 120, 255), white(230, 230, 230, 255);
    const cv::Mat img = touching_tiles({pink, mint, sky, lemon, white, salmon, sky, pink, mint});
    BlobSearch search = find_square_blobs(img);
    int by_brightness = 0;
    for (int k = 0; k < 9; ++k) by_brightness += blobs_at(search, tile_centre(k % 3, k / 3)) > 0;
    EXPECT_LT(by_brightness, 3);
    add_colour_blobs(img, search);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(blobs_at(search, tile_centre(k % 3, k / 3)), 1) << k;
}

TEST(SquareBlobs, TouchingTilesOfOneColourGiveABlobEach) {
    const cv::Scalar red(200, 30, 40, 255), blue(20, 60, 190, 255), green(20, 170, 70, 255),
        yellow(230, 210, 30, 255);
    // A row of three reds, a pair of blues one above the other, the rest apart.
    const cv::Mat img = touching_tiles({red, red, red, blue, yellow, green, blue, green, yellow});
    BlobSearch search;
    add_colour_blobs(img, search);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(blobs_at(search, tile_centre(k % 3, k / 3)), 1) << k;
    for (const auto& b : search.blobs)
        EXPECT_NEAR(b.side, kPitch, 0.2 * kPitch) << b.centre.x << "," << b.centre.y;
}

TEST(SquareBlobs, BadPicturesGiveNoBlobs) {
    BlobSearch search;
    add_colour_blobs(cv::Mat(), search);
    add_colour_blobs(cv::Mat(10, 10, CV_8UC3, cv::Scalar::all(0)), search);
    EXPECT_TRUE(search.blobs.empty());
    EXPECT_TRUE(find_square_blobs(cv::Mat()).blobs.empty());
}

}  // namespace
}  // namespace vision
