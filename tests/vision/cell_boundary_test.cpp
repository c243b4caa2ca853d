// Boundaries between cells without dark gaps: white plastic, stickerless tiles with a faint
// seam; the lattices they refuse: at twice the pitch, or through the stickers' corners; and a
// refused grid kept for the annotation.
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "drawn_face.h"
#include "vision/cell_boundary.h"
#include "vision/face_reader.h"
#include "vision/lattice_fit.h"
#include "vision/reading_annotation.h"

namespace vision {
namespace {

using testing::draw_grid;
using testing::DrawnGrid;
using testing::sticker_centre;

DrawnGrid white_plastic(const char* letters) {
    DrawnGrid g;
    g.letters = letters;
    g.background = {232, 232, 226, 255};
    return g;
}

// Tiles that touch, a seam two pixels wide and a little darker between them.
cv::Mat stickerless(const DrawnGrid& g) {
    DrawnGrid touching = g;
    touching.sticker = touching.pitch;
    cv::Mat img = draw_grid(touching);
    for (int k = 1; k < g.order; ++k) {
        const int x = g.origin.x + k * g.pitch, y = g.origin.y + k * g.pitch;
        const int end = g.order * g.pitch;
        for (const cv::Rect line :
             {cv::Rect(x - 1, g.origin.y, 2, end), cv::Rect(g.origin.x, y - 1, end, 2)})
            img(line) *= 0.8;
    }
    return img;
}

Lattice through(const DrawnGrid& g, const std::vector<int>& stickers, int order) {
    std::vector<cv::Point2f> centres;
    for (int k : stickers) centres.push_back(sticker_centre(g, k));
    return lattice_through(centres, order);
}

TEST(CellBoundary, SeamsLightGapsAndColourEdgesAreBoundariesInsideAStickerIsNone) {
    const DrawnGrid g = white_plastic("UURFDLBBF");
    const cv::Mat light = draw_grid(g);
    const cv::Mat seams = stickerless(g);
    const Lattice grid = through(g, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3);
    ASSERT_EQ(grid.order, 3);
    const struct {
        const cv::Mat& picture;
        double u0, v0, u1, v1;
        bool present;
    } cases[] = {
        {light, 0, 0, 1, 0, true},     // white sticker, white plastic, white sticker
        {light, 1, 0, 2, 0, true},     // white to red across white plastic
        {seams, 0, 0, 1, 0, true},     // two white tiles and a faint seam
        {seams, 1, 1, 2, 1, true},     // yellow to orange tile
        {seams, 0, 0, 0.4, 0, false},  // inside one tile
    };
    for (const auto& c : cases) {
        const CellBoundary b = cell_boundary(c.picture, grid.to_picture, c.u0, c.v0, c.u1, c.v1);
        EXPECT_TRUE(b.seen);
        EXPECT_EQ(b.present(), c.present) << c.u0 << "," << c.v0 << " edge " << b.edge;
    }
    // Off the picture: nothing is judged.
    EXPECT_FALSE(cell_boundary(light, grid.to_picture, 0, 0, -9, 0).seen);
}

TEST(CellBoundary, RightGridsWithoutDarkGapsAreNotDoubted) {
    const DrawnGrid g = white_plastic("RFBLDRFBL");
    for (const cv::Mat& picture : {draw_grid(g), stickerless(g)}) {
        std::string where;
        const bool doubted =
            doubtful_grid(through(g, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3), picture, where);
        EXPECT_FALSE(doubted) << where;
    }
}

TEST(CellBoundary, LatticesAtTwiceThePitchOrThroughStickerCornersAreDoubted) {
    const DrawnGrid g = white_plastic("RFBLDRFBU");
    for (const cv::Mat& picture : {draw_grid(g), stickerless(g)}) {
        // The corner stickers as a 2x2: a sticker lies between each pair.
        std::string where;
        EXPECT_TRUE(doubtful_grid(through(g, {0, 2, 6, 8}, 2), picture, where));
        // The edge stickers as a 2x2 turned by 45 degrees: the centre sticker where they meet.
        where.clear();
        EXPECT_TRUE(doubtful_grid(through(g, {1, 5, 3, 7}, 2), picture, where));
    }
}

// Black plastic, but two same-coloured tiles touch with a faint seam where a dark gap would be:
// a face when both were outlined as stickers, doubted when one of them was not (a finger can
// bridge a gap the same way).
TEST(CellBoundary, AMissingDarkGapIsDoubtedOnlyBesideACellNotOutlined) {
    DrawnGrid g;
    g.letters = "RRBLDUFBL";
    cv::Mat picture = draw_grid(g);
    const cv::Rect left = testing::sticker_rect(g, 0), right = testing::sticker_rect(g, 1);
    cv::rectangle(picture, left | right, testing::sample_of('R'), cv::FILLED);
    picture(cv::Rect(left.x + g.pitch - (g.pitch - g.sticker) / 2 - 1, left.y, 2, g.sticker)) *=
        0.8;
    Lattice grid = through(g, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3);
    std::string where;
    EXPECT_FALSE(doubtful_grid(grid, picture, where)) << where;
    grid.found[1] = false;
    EXPECT_TRUE(doubtful_grid(grid, picture, where));
    EXPECT_NE(where.find("dark gap"), std::string::npos) << where;
}

// A stickerless 2x2 whose two red tiles touch without a visible seam: a face while both tiles'
// shapes were found, doubted when one of them was not (the lattice may then lie inside a tile).
TEST(CellBoundary, OnA2x2OneUnseenSeamIsAllowedBetweenFoundTiles) {
    DrawnGrid g = white_plastic("RRFB");
    g.order = 2;
    cv::Mat picture = stickerless(g);
    cv::rectangle(picture, cv::Rect(g.origin, cv::Size(2 * g.pitch, g.pitch)),
                  testing::sample_of('R'), cv::FILLED);
    Lattice grid = through(g, {0, 1, 2, 3}, 2);
    std::string where;
    EXPECT_FALSE(doubtful_grid(grid, picture, where)) << where;
    grid.found[1] = false;
    EXPECT_TRUE(doubtful_grid(grid, picture, where));
}

// A finger over a corner sticker of a black-plastic 2x2, one pitch wide and reaching in from
// the left: every gap between the cells stays dark, but the finger runs over the face's rim.
TEST(CellBoundary, ACellReachingOverTheRimOfADarkGappedFaceIsDoubted) {
    DrawnGrid g;
    g.order = 2;
    g.letters = "RFBL";
    g.origin = {200, 140};
    cv::Mat picture = draw_grid(g);
    const Lattice grid = through(g, {0, 1, 2, 3}, 2);
    std::string where;
    EXPECT_FALSE(doubtful_grid(grid, picture, where)) << where;
    const cv::Point2f tip = sticker_centre(g, 0) + cv::Point2f(0.2f * g.pitch, 0);
    cv::rectangle(picture, cv::Rect(0, cvRound(tip.y - g.pitch / 2.0), cvRound(tip.x), g.pitch),
                  cv::Scalar(224, 172, 140, 255), cv::FILLED);
    EXPECT_TRUE(doubtful_grid(grid, picture, where));
    EXPECT_NE(where.find("rim"), std::string::npos) << where;
}

// Three stickers of a face turned by 45 degrees whose fourth cell lies beyond the picture's top
// edge: they are no 2x2 face that can be read.
TEST(CellBoundary, ALatticeCellBeyondThePictureIsRefused) {
    cv::Mat picture(480, 640, CV_8UC4, cv::Scalar(230, 230, 224, 255));
    const cv::Point2f origin(250, 64), du(70, -70), dv(70, 70);
    std::vector<SquareBlob> blobs;
    for (const auto& [u, v, letter] : {std::tuple{0, 0, 'R'}, {0, 1, 'B'}, {1, 1, 'F'}}) {
        const cv::Point2f c = origin + du * static_cast<float>(u) + dv * static_cast<float>(v);
        std::vector<cv::Point> corners;
        for (const auto& d : {du, dv, -du, -dv}) corners.emplace_back(c + d * 0.4f);
        cv::fillConvexPoly(picture, corners, testing::sample_of(letter));
        blobs.push_back({c, static_cast<float>(0.8 * cv::norm(du))});
    }
    const Lattice l = fit_lattice(blobs, picture);
    EXPECT_EQ(l.order, 0);
    EXPECT_NE(l.refused_by.find("beyond the picture"), std::string::npos) << l.detail;
}

// White stickers on white plastic that no outline found: with the faint shading around each
// sticker, the 3x3 window is taken from the five coloured stickers; without any boundary the
// white cells are no tiles and the face is refused.
TEST(CellBoundary, UnoutlinedStickersAreTakenWhenBoundedLikeTiles) {
    DrawnGrid g = white_plastic("UBURFUBUD");
    g.background = testing::sample_of('U');
    std::vector<SquareBlob> blobs;
    for (int k = 0; k < 9; ++k)
        if (g.letters[static_cast<size_t>(k)] != 'U')
            blobs.push_back({sticker_centre(g, k), static_cast<float>(g.sticker)});
    const cv::Mat flat = draw_grid(g);
    cv::Mat shaded = flat.clone();
    for (int k = 0; k < 9; ++k)
        cv::rectangle(shaded, testing::sticker_rect(g, k), cv::Scalar(176, 176, 170, 255), 3);
    const Lattice found = fit_lattice(blobs, shaded);
    ASSERT_EQ(found.order, 3) << found.detail;
    EXPECT_EQ(std::count(found.found.begin(), found.found.end(), false), 4);
    EXPECT_LT(cv::norm(lattice_point(found.to_picture, 0, 0) - sticker_centre(g, 0)),
              0.1 * g.pitch);
    EXPECT_EQ(fit_lattice(blobs, flat).order, 0);
}

// A finger over the top middle sticker of a black-plastic face: the grid is found and refused,
// and the annotation draws it with the check that refused it.
TEST(CellBoundary, ARefusedGridIsKeptAndDrawn) {
    DrawnGrid g;
    g.letters = "RFBLDRFBL";
    cv::Mat picture = draw_grid(g);
    const cv::Rect sticker = testing::sticker_rect(g, 1);
    cv::rectangle(picture, cv::Rect(sticker.x - 24, 0, sticker.width + 48, sticker.br().y + 4),
                  cv::Scalar(224, 172, 140, 255), cv::FILLED);
    const FaceReading r = read_face(picture);
    ASSERT_EQ(r.order, 0) << r.face << " " << r.rule << " " << r.detail;
    ASSERT_EQ(r.refused_outline.size(), 4u) << r.detail;
    EXPECT_FALSE(r.refused_by.empty());
    // The candidate is the face's 3x3 grid.
    const cv::Point2f top_left(g.origin.x - (g.pitch - g.sticker) / 2.0f,
                               g.origin.y - (g.pitch - g.sticker) / 2.0f);
    EXPECT_LT(cv::norm(r.refused_outline[0] - top_left), 0.2 * g.pitch);
    const cv::Mat drawn = annotate_reading(picture, r);
    // On the bottom edge, clear of the captions: dashed red.
    const cv::Point2f at =
        r.refused_outline[2] + (r.refused_outline[3] - r.refused_outline[2]) * 0.04f;
    EXPECT_EQ(drawn.at<cv::Vec3b>(cvRound(at.y), cvRound(at.x)), cv::Vec3b(0, 0, 255));
}

}  // namespace
}  // namespace vision
