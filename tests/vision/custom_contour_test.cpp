/*
 * Checks the geometry that decides whether an outline counts as a sticker. An outline is measured
 * once for area, centre and side lengths, and is_square then judges its corners, sides, tilt and,
 * if asked, its area. The helpers for angles and for naming corners are tested on their own. Most
 * cases come in pairs just inside and just outside a limit, so a change to a limit shows up here.
 */
#include "vision/custom_contour.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vision {
namespace {

std::vector<cv::Point> turned_rect(double w, double h, double degrees,
                                   cv::Point2d centre = {200, 200}) {
    // The image's y axis points down, so a positive angle turns the rectangle clockwise on screen.
    const double a = degrees * CV_PI / 180, c = std::cos(a), s = std::sin(a);
    std::vector<cv::Point> out;
    // The corners go round the outline from the top left. Each is turned about the centre and
    // rounded to a whole pixel, so a turned square has sides that are only nearly equal. Unturned,
    // 60 x 60 starts at (170, 170).
    for (const auto& p : {cv::Point2d(-w / 2, -h / 2), cv::Point2d(w / 2, -h / 2),
                          cv::Point2d(w / 2, h / 2), cv::Point2d(-w / 2, h / 2)})
        out.emplace_back(static_cast<int>(std::lround(centre.x + p.x * c - p.y * s)),
                         static_cast<int>(std::lround(centre.y + p.x * s + p.y * c)));
    return out;
}

struct ShapeCase {
    const char* name;
    std::vector<cv::Point> outline;
    bool square;
};

TEST(CustomContour, SquareTestOnShapes) {
    // Tilt is accepted at 25 degrees and refused at 35, in both directions. One pixel decides the
    // side test: 30 / 50 is 0.6 and 29 / 50 is 0.58. The two slanted shapes have nearly equal
    // sides, so it is their corner angle that decides.
    const ShapeCase cases[] = {
        {"upright square", turned_rect(60, 60, 0), true},
        {"turned 25 degrees", turned_rect(60, 60, 25), true},
        {"turned -25 degrees", turned_rect(60, 60, -25), true},
        {"turned 35 degrees", turned_rect(60, 60, 35), false},
        {"turned -35 degrees", turned_rect(60, 60, -35), false},
        {"50 x 30 passes the side test", {{0, 0}, {50, 0}, {50, 30}, {0, 30}}, true},
        {"50 x 29 fails the side test", {{0, 0}, {50, 0}, {50, 29}, {0, 29}}, false},
        // a rhombus of equal sides with a 65 degree corner at A
        {"65 degree corner", {{0, 0}, {60, 0}, {85, 54}, {25, 54}}, false},
        {"80 degree corner", {{0, 0}, {60, 0}, {70, 59}, {10, 59}}, true},
        {"triangle", {{0, 0}, {60, 0}, {30, 60}}, false},
    };
    for (const auto& c : cases) {
        const CustomContour contour(0, c.outline);
        // A target of -1 switches the area comparison off, leaving only the shape tests.
        EXPECT_EQ(contour.is_square(-1), c.square) << c.name;
    }
}

TEST(CustomContour, AreaRatioDecidesOnlyWithPositiveTarget) {
    const CustomContour square(3, {{10, 10}, {70, 10}, {70, 70}, {10, 70}});  // area 3600
    EXPECT_FLOAT_EQ(square.area, 3600);
    EXPECT_FLOAT_EQ(square.cx, 40);
    EXPECT_FLOAT_EQ(square.cy, 40);
    EXPECT_FLOAT_EQ(square.width, 60);
    EXPECT_FLOAT_EQ(square.height, 60);
    // With an area of 3600, a positive target is accepted from half of it, 1800, up to one and a
    // half times, 5400, both included. Zero and negative targets skip the comparison.
    const struct {
        int target;
        bool square;
    } cases[] = {{0, true}, {-1, true}, {1800, true}, {1799, false}, {5400, true}, {5401, false}};
    for (const auto& c : cases) EXPECT_EQ(square.is_square(c.target), c.square) << c.target;
}

TEST(CustomContour, ZeroAreaOutlineHasNoCentreAndNoSides) {
    // Two points enclose nothing. A centroid would need a division by the area, so the centre is
    // marked with kNoCentre instead.
    const CustomContour line(0, {{0, 0}, {50, 0}});
    EXPECT_EQ(line.area, 0);
    EXPECT_EQ(line.cx, kNoCentre);
    EXPECT_EQ(line.cy, kNoCentre);
    EXPECT_EQ(line.width, 0);
    EXPECT_FALSE(line.is_square(-1));
    // A positive target doesn't change the answer: an outline without area is never a square here.
    EXPECT_FALSE(line.is_square(100));
}

TEST(CustomContour, CentreIsTruncated) {
    const OutlineMeasure m = measure_outline({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    // The area is measured between the corner points, 3 * 3 = 9, and isn't a count of the 16
    // pixels touched.
    EXPECT_FLOAT_EQ(m.area, 9);
    EXPECT_FLOAT_EQ(m.cx, 1);  // 1.5 truncated
    EXPECT_FLOAT_EQ(m.cy, 1);
}

TEST(CustomContour, AngleIsWholeDegreesAndDegenerateSideGives90) {
    // The third point is the vertex, and the other two are the ends of its sides.
    EXPECT_EQ(get_angle({10, 0}, {0, 10}, {0, 0}), 90);
    EXPECT_EQ(get_angle({10, 0}, {10, 10}, {0, 0}), 45);
    EXPECT_EQ(get_angle({10, 0}, {-10, 0}, {0, 0}), 180);
    EXPECT_EQ(get_angle({10, 0}, {10, 0}, {0, 0}), 0);
    // The first point coincides with the vertex, so this side has no direction, and 90 is returned
    // instead of dividing by zero.
    EXPECT_EQ(get_angle({0, 0}, {10, 0}, {0, 0}), 90);
    EXPECT_EQ(get_angle({10, 0}, {10, 6}, {0, 0}), 30);  // 30.96 truncated
}

TEST(CustomContour, CornersLabelledByNearestBoxCorner) {
    // The points are given out of order. Labels a, b, c and d stand for the top left, top right,
    // bottom left and bottom right of the bounding box.
    const Corners k = sort_corners({{50, 52}, {0, 1}, {49, 0}, {2, 50}});
    EXPECT_EQ(k.a, cv::Point2f(0, 1));
    EXPECT_EQ(k.b, cv::Point2f(49, 0));
    EXPECT_EQ(k.c, cv::Point2f(2, 50));
    EXPECT_EQ(k.d, cv::Point2f(50, 52));
    // A diamond: the top point is as near to both top corners; the earlier point wins ties.
    const Corners d = sort_corners({{10, 0}, {20, 10}, {10, 20}, {0, 10}});
    // One point can get two labels: (10, 0) is 10 away from both (0, 0) and (20, 0), and comes
    // first in the list. The point (0, 10) loses both its ties and gets no label.
    EXPECT_EQ(d.a, cv::Point2f(10, 0));
    EXPECT_EQ(d.b, cv::Point2f(10, 0));
    EXPECT_EQ(d.c, cv::Point2f(10, 20));
    EXPECT_EQ(d.d, cv::Point2f(20, 10));
}

}  // namespace
}  // namespace vision
