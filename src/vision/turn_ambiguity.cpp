#include "vision/turn_ambiguity.h"

#include <cmath>

namespace vision {
namespace {

// Difference of the two axes' horizontal shares below which they are taken as equal: about
// two degrees either side of the diagonal.
constexpr double kMargin = 0.05;

double horizontal_share(const cv::Point2f& d) {
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? std::abs(d.x) / length : 0;
}

}  // namespace

bool turn_ambiguous(const std::vector<cv::Point2f>& corners) {
    if (corners.size() != 4) return false;
    const cv::Point2f rows = (corners[1] - corners[0]) + (corners[2] - corners[3]);
    const cv::Point2f columns = (corners[3] - corners[0]) + (corners[2] - corners[1]);
    return std::abs(horizontal_share(rows) - horizontal_share(columns)) < kMargin;
}

}  // namespace vision
