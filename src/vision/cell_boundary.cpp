#include "vision/cell_boundary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vision/color_differences.h"
#include "vision/lattice_fit.h"

namespace vision {
namespace {

constexpr int kSteps = 40;          // profile points from one centre to the other
constexpr int kAcross = 5;          // samples across the segment averaged per point
constexpr double kWidth = 0.15;     // half width of the profile, cells
constexpr double kNearMid = 0.14;   // the midpoint's zone: 0.5 +- this
constexpr double kInner = 0.26;     // the cells' inner parts: up to this from their centres
constexpr double kMinEdge = 6;      // a boundary's least colour change per step
constexpr double kAboveNoise = 2;   // ... and its least ratio to the changes inside the cells
constexpr double kColourStep = 14;  // cells this far apart in colour differ

double distance(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

Lab mean_lab(const std::array<Lab, kSteps + 1>& p, int from, int to) {
    Lab m{0, 0, 0};
    for (int i = from; i <= to; ++i)
        for (int c = 0; c < 3; ++c)
            m[static_cast<size_t>(c)] += p[static_cast<size_t>(i)][static_cast<size_t>(c)];
    for (auto& c : m) c /= static_cast<float>(to - from + 1);
    return m;
}

}  // namespace

bool CellBoundary::present() const {
    return seen && edge >= kMinEdge && edge >= kAboveNoise * elsewhere;
}

bool CellBoundary::contradicts() const {
    return whole && step >= kColourStep && !present();
}

CellBoundary cell_boundary(const cv::Mat& rgba, const cv::Matx33d& h, double u0, double v0,
                           double u1, double v1) {
    CellBoundary out;
    if (rgba.empty() || rgba.type() != CV_8UC4) return out;
    // Across the segment, in cell units.
    const double length = std::hypot(u1 - u0, v1 - v0);
    if (length <= 0) return out;
    const double nu = -(v1 - v0) / length, nv = (u1 - u0) / length;
    std::array<Lab, kSteps + 1> profile;
    const int mid_lo = static_cast<int>(std::ceil((0.5 - kNearMid) * kSteps));
    const int mid_hi = static_cast<int>(std::floor((0.5 + kNearMid) * kSteps));
    int last = kSteps;  // the last point inside the picture
    for (int i = 0; i <= kSteps && last == kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        double r = 0, g = 0, b = 0;
        for (int k = 0; k < kAcross && last == kSteps; ++k) {
            const double s = kWidth * (2.0 * k / (kAcross - 1) - 1);
            const cv::Point2f p =
                lattice_point(h, u0 + t * (u1 - u0) + s * nu, v0 + t * (v1 - v0) + s * nv);
            const int x = cvRound(p.x), y = cvRound(p.y);
            if (x < 0 || y < 0 || x >= rgba.cols || y >= rgba.rows) {
                last = i - 1;
                break;
            }
            const cv::Vec4b& px = rgba.at<cv::Vec4b>(y, x);
            r += px[0];
            g += px[1];
            b += px[2];
        }
        if (last < kSteps) break;
        const double n = 255.0 * kAcross;
        profile[static_cast<size_t>(i)] = ColorDifferences::rgb2lab(
            static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
    }
    // The far cell may lie beyond the picture's edge: the midpoint's zone is enough.
    if (last <= mid_hi) return out;
    out.seen = true;
    out.whole = last == kSteps;
    const int inner = static_cast<int>(kInner * kSteps);
    double near_start = 0, near_end = 0;  // strongest changes inside each cell
    for (int i = 1; i < last; ++i) {
        const double change =
            distance(profile[static_cast<size_t>(i - 1)], profile[static_cast<size_t>(i + 1)]);
        if (i >= mid_lo && i <= mid_hi)
            out.edge = std::max(out.edge, change);
        else if (i <= inner)
            near_start = std::max(near_start, change);
        else if (i >= kSteps - inner)
            near_end = std::max(near_end, change);
    }
    // The calmer of the two cells: a logo or a reflection in one of them is no doubt.
    out.elsewhere = out.whole ? std::min(near_start, near_end) : near_start;
    if (out.whole)
        out.step = distance(mean_lab(profile, 0, inner / 2),
                            mean_lab(profile, kSteps - inner / 2, kSteps));
    return out;
}

}  // namespace vision
