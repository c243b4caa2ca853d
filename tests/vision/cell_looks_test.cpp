// A cell of a found face that shows no single sticker colour is refused: a finger over part of a
// sticker, a reflection on it; the real faces' stickers, pastel and logo centres included, are
// one colour each.
#include "vision/color_cell_looks.h"

#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "real_faces.h"
#include "vision/face_reader.h"

namespace vision {
namespace {

// One real photo of each kind of cube that the road reads whole.
std::vector<real_faces::Photo> some_real_faces() {
    auto photos = real_faces::load(std::string(CUBEWISE_TEST_DATA) + "/real-faces");
    std::erase_if(photos, [](const real_faces::Photo& p) {
        return p.file != "faces/face-000.jpg" && p.file != "faces/face-041.jpg" &&
               p.file != "faces/face-049.jpg";
    });
    return photos;
}

enum class Cover { Finger, Reflection };

// `photo` with cell `cell` of `reading` partly covered.
cv::Mat covered(const cv::Mat& rgba, const FaceReading& reading, size_t cell, Cover cover) {
    cv::Mat out = rgba.clone();
    const cube::Cublet& s = reading.stickers[cell];
    const float pitch = reading.sample_half / 0.28f;
    const cv::Point centre(cvRound(s.x), cvRound(s.y));
    if (cover == Cover::Finger) {
        // A fingertip from outside the face: skin with a darker rim, over the cell's outer half
        // and beyond.
        const cube::Cublet& middle = reading.stickers[reading.stickers.size() / 2];
        const cv::Point2f out_dir = cv::Point2f(s.x - middle.x, s.y - middle.y) *
                                    (1.0f / std::hypot(s.x - middle.x, s.y - middle.y));
        const cv::Point tip(cvRound(s.x + 0.45f * pitch * out_dir.x),
                            cvRound(s.y + 0.45f * pitch * out_dir.y));
        const cv::Size axes(cvRound(0.38f * pitch), cvRound(0.55f * pitch));
        cv::ellipse(out, tip, axes, 0, 0, 360, cv::Scalar(196, 140, 120, 255), cv::FILLED);
        cv::ellipse(out, tip, cv::Size(axes.width * 4 / 5, axes.height * 4 / 5), 0, 0, 360,
                    cv::Scalar(228, 178, 156, 255), cv::FILLED);
    } else {
        cv::circle(out, centre, cvRound(0.22f * pitch), cv::Scalar(252, 252, 250, 255), cv::FILLED);
    }
    return out;
}

// The covered cell is the odd one where the clean face's grid lies; the road refuses the
// covered face (for this check, or for an earlier one when the cover also hides the grid).
TEST(CellLooks, AFingerOrAReflectionOverACellIsRefused) {
    const auto photos = some_real_faces();
    ASSERT_EQ(photos.size(), 3u);
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.file);
        const FaceReading clean = read_face(photo.rgba);
        ASSERT_EQ(real_faces::judge(clean, photo), real_faces::Outcome::Whole) << clean.detail;
        EXPECT_EQ(odd_cell(cell_looks(photo.rgba, clean.stickers, clean.sample_half)), -1);
        for (size_t cell : {1u, 6u}) {
            for (Cover cover : {Cover::Finger, Cover::Reflection}) {
                // A reflection on a white sticker is white: no cell to refuse.
                if (cover == Cover::Reflection && clean.face[cell] == 'U') continue;
                SCOPED_TRACE(cover == Cover::Finger ? "finger" : "reflection");
                const cv::Mat picture = covered(photo.rgba, clean, cell, cover);
                // Skin over red or orange keeps about its hue, as a soft highlight does: that
                // cell is not told apart by its look (the road must still refuse the face).
                const bool skin_hue =
                    cover == Cover::Finger && (clean.face[cell] == 'R' || clean.face[cell] == 'L');
                if (!skin_hue) {
                    EXPECT_EQ(odd_cell(cell_looks(picture, clean.stickers, clean.sample_half)),
                              static_cast<int>(cell));
                }
                const FaceReading r = read_face(picture);
                EXPECT_EQ(r.order, 0) << "cell " << cell << ": " << r.face;
            }
        }
    }
}

TEST(CellLooks, OddCellsAndTheCentre) {
    std::vector<CellLook> looks(9);
    EXPECT_EQ(odd_cell(looks), -1);
    looks[4].mixed = 0.6f;  // a logo on the centre
    EXPECT_EQ(odd_cell(looks), -1);
    looks[7].glare = 0.5f;
    EXPECT_EQ(odd_cell(looks), 7);
    std::vector<CellLook> even(4);
    even[0].mixed = 0.6f;  // a 2x2 has no centre
    EXPECT_EQ(odd_cell(even), 0);
    // The sample square from the stickers' spacing; none without row neighbours.
    std::vector<cube::Cublet> grid;
    for (int k = 0; k < 9; ++k)
        grid.emplace_back(10.0f + 50 * (k % 3), 10.0f + 50 * (k / 3), 20, 20, "A", 0, 0, true);
    EXPECT_NEAR(sample_half_of(grid), 14, 0.01);
    EXPECT_EQ(sample_half_of({grid.front()}), 0);
    EXPECT_TRUE(cell_looks(cv::Mat(), grid, 14).empty());
}

}  // namespace
}  // namespace vision
