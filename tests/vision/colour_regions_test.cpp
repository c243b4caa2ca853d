// Regions of one colour cut into the cells they are made of: a stickerless face whose tiles of
// one colour merged, with no outline of their own, is found from its colour regions.
#include "vision/colour_regions.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "vision/face_reader.h"

namespace vision {
namespace {

const cv::Scalar kMint(40, 226, 150, 255), kLemon(244, 236, 70, 255), kSky(40, 170, 236, 255);
const cv::Scalar kWood(70, 48, 34, 255);
constexpr int kCell = 100;
const cv::Point kOrigin(170, 90);

cv::Rect cells(int col, int row, int cols, int rows) {
    return {kOrigin.x + col * kCell, kOrigin.y + row * kCell, cols * kCell, rows * kCell};
}

// A 3x3 stickerless face: two rows of mint tiles merged into one region, a row of lemon ones
// into another (`lemon_gap` pixels below the mint, none on a face; no lemon row with -1),
// blurred as a phone sees it.
cv::Mat merged_face(int lemon_gap = 0) {
    cv::Mat img(480, 640, CV_8UC4, kWood);
    cv::rectangle(img, cells(0, 0, 3, 2), kMint, cv::FILLED);
    if (lemon_gap >= 0)
        cv::rectangle(img, cells(0, 2, 3, 1) + cv::Point(0, lemon_gap), kLemon, cv::FILLED);
    cv::GaussianBlur(img, img, cv::Size(0, 0), 2.0);
    return img;
}

int blobs_near(const BlobSearch& s, const cv::Point2f& p) {
    int n = 0;
    for (const auto& b : s.blobs) n += cv::norm(b.centre - p) < 0.15 * kCell;
    return n;
}

TEST(ColourRegions, ARegionGivesABlobPerCellItIsMadeOf) {
    const struct {
        const char* what;
        cv::Rect region;
        cv::Scalar colour;
        int blobs;  // cells it is cut into
    } cases[] = {
        {"one tile", cells(1, 1, 1, 1), kSky, 1},
        {"two tiles in a row", cells(0, 1, 2, 1), kSky, 2},
        {"three tiles in a column", cells(1, 0, 1, 3), kLemon, 3},
        {"two rows of three", cells(0, 0, 3, 2), kMint, 6},
        {"a grey region", cells(0, 0, 2, 1), cv::Scalar(128, 128, 128, 255), 0},
        {"a long strip, no cells", cv::Rect(kOrigin.x, kOrigin.y, 560, 60), kSky, 0},
    };
    for (const auto& c : cases) {
        cv::Mat img(480, 640, CV_8UC4, kWood);
        cv::rectangle(img, c.region, c.colour, cv::FILLED);
        BlobSearch s;
        add_colour_region_blobs(img, s);
        EXPECT_EQ(static_cast<int>(s.blobs.size()), c.blobs) << c.what;
        if (c.blobs == 0 || static_cast<int>(s.blobs.size()) != c.blobs) continue;
        const int cols = c.region.width / kCell, rows = c.region.height / kCell;
        for (int k = 0; k < cols * rows; ++k) {
            const cv::Point2f centre(c.region.x + (k % cols + 0.5f) * kCell,
                                     c.region.y + (k / cols + 0.5f) * kCell);
            EXPECT_EQ(blobs_near(s, centre), 1) << c.what << " cell " << k;
        }
    }
}

// The order comes from the lattice through the regions' cells: two rows of tiles alone, or a
// row that lies apart from them, are no face.
TEST(ColourRegions, AFaceOfMergedTilesIsReadFromItsRegions) {
    const FaceReading r = read_face(merged_face());
    EXPECT_EQ(r.order, 3) << r.detail;
    EXPECT_EQ(r.face, "FFFFFFDDD") << r.detail;
    for (const int gap : {-1, 50}) {
        const FaceReading no = read_face(merged_face(gap));
        EXPECT_EQ(no.order, 0) << gap << ": " << no.face << " " << no.detail;
    }
}

}  // namespace
}  // namespace vision
