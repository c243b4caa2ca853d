// Where a face's grid ends and what its centre shows: shapes beside a grid of the largest order
// doubt it only while a shifted grid could explain more, and a logo over a centre tile is read
// by the band around it.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "drawn_face.h"
#include "vision/centre_logo.h"
#include "vision/face_reader.h"
#include "vision/lattice_fit.h"
#include "vision/synthetic/face_renderer.h"

namespace vision {
namespace {

using testing::draw_grid;
using testing::DrawnGrid;
using testing::sticker_centre;

// A 4x4 black-plastic face with two sticker-sized squares just below it, on the lattice's next
// row. With every sticker of the top row outlined, moving the window down would lose four
// stickers to gain two: the face is read. With one top sticker unseen the window may be off by
// a row, and the face is refused.
TEST(FaceWindow, ShapesBesideAWholeLargestGridRefuseItOnlyWhenAShiftCouldExplainMore) {
    DrawnGrid g;
    g.order = 4;
    g.letters = "RFBLDRFBLURFBLDR";
    g.origin = {120, 20};
    g.pitch = 88;
    g.sticker = 72;
    for (const bool top_whole : {true, false}) {
        cv::Mat picture = draw_grid(g);
        std::vector<SquareBlob> blobs;
        for (int k = 0; k < 16; ++k)
            if (top_whole || k != 1)
                blobs.push_back({sticker_centre(g, k), static_cast<float>(g.sticker)});
        for (int col : {0, 1}) {
            const cv::Rect below = testing::sticker_rect(g, 12 + col) + cv::Point(0, g.pitch);
            testing::draw_square(picture, below, 'D');
            blobs.push_back({sticker_centre(g, 12 + col) + cv::Point2f(0, float(g.pitch)),
                             static_cast<float>(g.sticker)});
        }
        const Lattice l = fit_lattice(blobs, picture);
        if (top_whole) {
            EXPECT_EQ(l.order, 4) << l.detail;
        } else {
            EXPECT_EQ(l.order, 0) << l.detail;
            EXPECT_EQ(l.problem, FaceProblem::DoubtfulOrder) << l.detail;
        }
    }
}

// Steeply tilted 4x4 faces, every sticker outlined: the lattice runs along the face's rows and
// columns, never along a diagonal taken for a side, and covers the face.
TEST(FaceWindow, SteepPerspectiveGivesTheFacesOwnRowsAndColumns) {
    const struct {
        double tilt_x, tilt_y, roll;
    } poses[] = {{-35, -35, 0},  {-28, 14, 0}, {0, 35, 30},
                 {21, -28, -30}, {35, 7, -15}, {20, 10, 5}};
    for (const auto& pose : poses) {
        synth::FaceScene scene;
        scene.pose.tilt_x = pose.tilt_x;
        scene.pose.tilt_y = pose.tilt_y;
        scene.pose.roll = pose.roll;
        scene.pose.face_size = 0.7;
        const cv::Mat picture = synth::render_face("RFBLDRFBLURFBLDR", 4, scene);
        const auto centres = synth::sticker_centres(4, scene);
        std::vector<SquareBlob> blobs;
        for (size_t k = 0; k < centres.size(); ++k) {
            const size_t right = k % 4 < 3 ? k + 1 : k - 1;
            blobs.push_back(
                {centres[k], 0.85f * static_cast<float>(cv::norm(centres[k] - centres[right]))});
        }
        const Lattice l = fit_lattice(blobs, picture);
        ASSERT_EQ(l.order, 4) << pose.tilt_x << " " << pose.tilt_y << ": " << l.detail;
        for (int k = 0; k < 16; ++k)
            EXPECT_LT(cv::norm(lattice_point(l.to_picture, k % 4, k / 4) - centres[size_t(k)]), 6)
                << pose.tilt_x << " " << pose.tilt_y << " cell " << k;
    }
}

// One cell of a 3x3 lattice, drawn at (100, 100) with a pitch of 100.
TEST(FaceWindow, TheBandAroundALogoGivesTheTileColour) {
    const cv::Matx33d h(100, 0, 100, 0, 100, 100, 0, 0, 1);
    const cv::Vec3f plate(238, 236, 230);
    const cv::Scalar orange = testing::sample_of('L'), blue = testing::sample_of('B');
    const cv::Vec3f orange3{float(orange[0]), float(orange[1]), float(orange[2])};
    const struct {
        const char* what;
        bool plate, half_blue;
        bool band_read;
    } cases[] = {
        {"a plain tile", false, false, false},
        {"a logo plate over the tile", true, false, true},
        {"a logo plate over two colours (no single tile)", true, true, false},
    };
    for (const auto& c : cases) {
        cv::Mat picture(400, 400, CV_8UC4, cv::Scalar(8, 8, 8, 255));
        cv::rectangle(picture, cv::Rect(156, 156, 88, 88), orange, cv::FILLED);
        if (c.half_blue) cv::rectangle(picture, cv::Rect(200, 156, 44, 88), blue, cv::FILLED);
        if (c.plate)
            cv::rectangle(picture, cv::Rect(173, 173, 54, 54),
                          cv::Scalar(plate[0], plate[1], plate[2], 255), cv::FILLED);
        const cv::Vec3f middle = c.plate ? plate : orange3;
        const cv::Vec3f read = colour_around_logo(picture, h, 1, 1, middle);
        if (c.band_read) {
            EXPECT_LT(cv::norm(read - orange3), 4) << c.what;
        } else {
            EXPECT_EQ(read, middle) << c.what;
        }
    }
}

// Turned renders of 3x3 faces whose coloured centre carries a light logo: the centre is read
// as its tile, never as white.
TEST(FaceWindow, ALogoCentreIsReadAsItsTile) {
    int read = 0;
    for (const char centre : {'R', 'F', 'L', 'B', 'D'}) {
        synth::FaceScene scene;
        scene.logo_centre = true;
        scene.pose.roll = 12;
        scene.pose.tilt_x = -10;
        std::string letters = "URFDLBFRD";
        letters[4] = centre;
        const FaceReading r = read_face(synth::render_face(letters, 3, scene));
        if (r.order == 0) continue;
        ++read;
        EXPECT_EQ(r.face, letters) << r.rule << " " << r.detail;
    }
    EXPECT_GE(read, 4);
}

}  // namespace
}  // namespace vision
