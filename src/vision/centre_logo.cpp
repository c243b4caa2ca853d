#include "vision/centre_logo.h"

#include <algorithm>
#include <array>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "vision/color_differences.h"
#include "vision/lattice_fit.h"

namespace vision {
namespace {

// The band between the logo and the tile's edge, in cells from the middle.
constexpr double kBandInner = 0.33, kBandOuter = 0.40;
constexpr double kBandAlong = 0.16;  // half length of each side's piece of the band
constexpr double kSidesAgree = 12;   // CIEDE2000 between the band's four sides at most
constexpr double kLogoDiffers = 20;  // CIEDE2000 between the middle and the band at least

Lab lab_of(const cv::Vec3f& rgb) {
    return ColorDifferences::rgb2lab(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255);
}

double difference(const Lab& a, const Lab& b) {
    return ColorDifferences::delta_E00(a[0], a[1], a[2], b[0], b[1], b[2]);
}

// Per-channel median of the pixels in the quadrilateral with these cell-coordinate corners;
// false when it holds no pixel of the picture.
bool median_in(const cv::Mat& rgba, const cv::Matx33d& h, const std::array<cv::Point2d, 4>& corners,
               cv::Vec3f& out) {
    std::vector<cv::Point> quad;
    for (const auto& c : corners) {
        const cv::Point2f p = lattice_point(h, c.x, c.y);
        quad.emplace_back(cvRound(p.x), cvRound(p.y));
    }
    const cv::Rect box = cv::boundingRect(quad) & cv::Rect(0, 0, rgba.cols, rgba.rows);
    if (box.area() <= 0) return false;
    cv::Mat mask(box.size(), CV_8U, cv::Scalar(0));
    for (auto& q : quad) q -= box.tl();
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    std::array<std::vector<uchar>, 3> ch;
    for (int y = 0; y < box.height; ++y) {
        const auto* px = rgba.ptr<cv::Vec4b>(box.y + y) + box.x;
        const auto* m = mask.ptr<uchar>(y);
        for (int x = 0; x < box.width; ++x)
            if (m[x])
                for (int c = 0; c < 3; ++c) ch[static_cast<size_t>(c)].push_back(px[x][c]);
    }
    if (ch[0].empty()) return false;
    for (int c = 0; c < 3; ++c) {
        auto& v = ch[static_cast<size_t>(c)];
        const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mid, v.end());
        out[c] = *mid;
    }
    return true;
}

}  // namespace

cv::Vec3f colour_around_logo(const cv::Mat& rgba, const cv::Matx33d& to_picture, int col, int row,
                             const cv::Vec3f& middle) {
    std::array<Lab, 4> sides;
    cv::Vec3f sum(0, 0, 0);
    int k = 0;
    // The band's piece on each side: across it from kBandInner to kBandOuter, along it
    // +-kBandAlong.
    for (const cv::Point2d d : {cv::Point2d(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
        const double ax = d.x, ay = d.y;
        const auto at = [&](double across, double along) {
            return cv::Point2d(col + ax * across - ay * along, row + ay * across + ax * along);
        };
        cv::Vec3f c;
        if (!median_in(rgba, to_picture,
                       {at(kBandInner, -kBandAlong), at(kBandOuter, -kBandAlong),
                        at(kBandOuter, kBandAlong), at(kBandInner, kBandAlong)},
                       c))
            return middle;
        sides[static_cast<size_t>(k++)] = lab_of(c);
        sum += c;
    }
    for (size_t a = 0; a < sides.size(); ++a)
        for (size_t b = a + 1; b < sides.size(); ++b)
            if (difference(sides[a], sides[b]) > kSidesAgree) return middle;
    const cv::Vec3f band = sum * 0.25f;
    return difference(lab_of(band), lab_of(middle)) >= kLogoDiffers ? band : middle;
}

}  // namespace vision
