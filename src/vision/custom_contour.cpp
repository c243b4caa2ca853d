/*
 * Decides whether a traced outline is a roughly upright square. Construction does the work: the
 * outline is measured, simplified to a polygon, and its four corners are ordered and tested for
 * side lengths, angles and tilt. is_square only reads that stored verdict and adds an area
 * comparison, so changing the contour afterwards would leave the verdict stale. Coordinates are
 * image pixels with y pointing down.
 */
#include "vision/custom_contour.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

constexpr float kSideRatio = 0.6f;
constexpr int kAngleTolerance = 20;
constexpr int kTiltLimit = 30;
constexpr double kUnitEpsilon = 1e-5;
constexpr double kDegreesPerRadian = 57.29578;

cv::Point2d unit_or_zero(cv::Point2f from, cv::Point2f to) {
    const cv::Point2d d(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
    const double length = std::hypot(d.x, d.y);
    // Avoids dividing by zero. The zero vector makes the dot product 0, so get_angle reports 90
    // degrees for coincident points.
    if (length <= kUnitEpsilon) return {0, 0};
    return d / length;
}

bool right_angle(int degrees) {
    return degrees >= 90 - kAngleTolerance && degrees <= 90 + kAngleTolerance;
}

}  // namespace

OutlineMeasure measure_outline(const std::vector<cv::Point>& outline) {
    OutlineMeasure m;
    m.area = static_cast<float>(cv::contourArea(outline));
    const cv::Moments mo = cv::moments(outline);
    // Outlines that enclose nothing, such as a line or a single point, have no centroid to divide
    // out.
    if (mo.m00 == 0) {
        m.cx = m.cy = kNoCentre;
    } else {
        m.cx = static_cast<float>(std::trunc(mo.m10 / mo.m00));
        m.cy = static_cast<float>(std::trunc(mo.m01 / mo.m00));
    }
    return m;
}

float pixel_distance(cv::Point2f p, cv::Point2f q) {
    return static_cast<float>(
        std::hypot(static_cast<double>(p.x) - q.x, static_cast<double>(p.y) - q.y));
}

int get_angle(cv::Point2f p, cv::Point2f q, cv::Point2f v) {
    const cv::Point2d u = unit_or_zero(v, p);
    const cv::Point2d w = unit_or_zero(v, q);
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const double dot = std::clamp(u.dot(w), -1.0, 1.0);
    return static_cast<int>(std::trunc(std::acos(dot) * kDegreesPerRadian));
}

// Returns top left, top right, bottom left, bottom right, each being the point nearest that corner
// of the bounding box. The quad must not be empty. One point may serve two corners, as can happen
// with a diamond.
Corners sort_corners(const std::vector<cv::Point2f>& quad) {
    float min_x = quad[0].x, max_x = quad[0].x, min_y = quad[0].y, max_y = quad[0].y;
    for (const auto& p : quad) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    auto nearest = [&quad](cv::Point2f box_corner) {
        cv::Point2f best = quad[0];
        float best_distance = pixel_distance(quad[0], box_corner);
        for (size_t i = 1; i < quad.size(); ++i) {
            const float d = pixel_distance(quad[i], box_corner);
            if (d < best_distance) {
                best_distance = d;
                best = quad[i];
            }
        }
        return best;
    };
    return {nearest({min_x, min_y}), nearest({max_x, min_y}), nearest({min_x, max_y}),
            nearest({max_x, max_y})};
}

// The contour is copied, not moved, into the call: argument order is unspecified, so a move could
// empty it before measure_outline reads it.
CustomContour::CustomContour(int index_, std::vector<cv::Point> contour_)
    : CustomContour(index_, contour_, measure_outline(contour_)) {}

CustomContour::CustomContour(int index_, std::vector<cv::Point> contour_,
                             const OutlineMeasure& measure)
    : contour(std::move(contour_)),
      index(index_),
      area(measure.area),
      cx(measure.cx),
      cy(measure.cy) {
    approximate_and_test_shape();
}

void CustomContour::approximate_and_test_shape() {
    std::vector<cv::Point2f> points(contour.begin(), contour.end());
    if (!points.empty()) {
        // A 40 by 40 square has perimeter 160, so deviations up to 16 pixels are smoothed away,
        // which absorbs rounded corners and ragged edges.
        const double epsilon = 0.1 * cv::arcLength(contour, true);
        cv::approxPolyDP(points, approx, epsilon, true);
    }
    square_shape_ = false;
    width = height = 0;
    if (approx.size() != 4) return;

    const Corners k = sort_corners(approx);
    const float ab = pixel_distance(k.a, k.b);
    const float ac = pixel_distance(k.a, k.c);
    const float db = pixel_distance(k.d, k.b);
    const float dc = pixel_distance(k.d, k.c);
    width = std::max(ab, dc);
    height = std::max(ac, db);

    const float longest = std::max({ab, ac, db, dc});
    // A longest side of 41 allows 24.6, cut to 24. This also stops neighbouring corners that share
    // a point, whose side is 0 but whose angles could read as 90.
    const float shortest_allowed = std::trunc(longest * kSideRatio);
    if (std::min({ab, ac, db, dc}) < shortest_allowed) return;

    // The third argument is the vertex, so these are the angles at a, b, c and d in turn, each
    // accepted from 70 to 110.
    if (!right_angle(get_angle(k.c, k.b, k.a)) || !right_angle(get_angle(k.a, k.d, k.b)) ||
        !right_angle(get_angle(k.a, k.d, k.c)) || !right_angle(get_angle(k.c, k.b, k.d)))
        return;

    const float min_x = std::min({k.a.x, k.b.x, k.c.x, k.d.x});
    const float max_x = std::max({k.a.x, k.b.x, k.c.x, k.d.x});
    const float min_y = std::min({k.a.y, k.b.y, k.c.y, k.d.y});
    // Measures the top edge from its higher end against the box's top corner on the other side:
    // from (0,0) to (40,10), with max_x 40 and min_y 0, the tilt is 14 degrees.
    const int tilt =
        k.b.y >= k.a.y ? get_angle(k.b, {max_x, min_y}, k.a) : get_angle(k.a, {min_x, min_y}, k.b);
    square_shape_ = tilt <= kTiltLimit;
}

bool CustomContour::is_square(int target_area) const {
    if (!square_shape_) return false;
    // A target of 0 or less means no expected size, so shape alone decides.
    if (target_area <= 0) return true;
    if (!(area > 0)) return false;
    // The ratio is target over area, so the limits are uneven: a target of 900 accepts areas from
    // 600 to 1800.
    const float ratio = static_cast<float>(target_area) / area;
    return ratio >= 0.5f && ratio <= 1.5f;
}

}  // namespace vision
