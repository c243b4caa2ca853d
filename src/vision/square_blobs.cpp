/*
 * Finds compact, roughly square regions by tracing edge outlines at several thresholds and testing
 * the shape of each. The passes all add to one BlobSearch, so a sticker visible at more than one
 * threshold is found repeatedly, and the duplicates are merged only after the last pass. Size
 * limits follow the frame's shorter side.
 */
#include "vision/square_blobs.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

constexpr double kThresholds[] = {12, 28, 60};
constexpr double kMinSideShare = 0.03;  // of the frame's shorter side
constexpr double kMaxSideShare = 0.45;
constexpr double kMinSolidity = 0.85;
constexpr double kMinRectFill = 0.72;
constexpr double kMaxAspect = 2.2;

// Alpha is left out. Pure red (255, 0, 0) gives 255 here, where a grey conversion would give about
// 76, so saturated stickers stand out from dark plastic.
cv::Mat brightest_channel(const cv::Mat& rgba) {
    std::vector<cv::Mat> ch;
    cv::split(rgba, ch);
    cv::Mat v = cv::max(cv::max(ch[0], ch[1]), ch[2]);
    return v;
}

void add_outlines(const cv::Mat& edges, double min_side, double max_side, BlobSearch& out) {
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(edges, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Point> hull;
    for (const auto& o : outlines) {
        if (o.size() < 4) continue;
        const double area = cv::contourArea(o);
        if (area > max_side * max_side) continue;
        const cv::RotatedRect box = cv::minAreaRect(o);
        const double w = box.size.width, h = box.size.height;
        // The test for 2 pixels comes first and keeps the division away from zero.
        if (w < 2 || h < 2 || std::max(w, h) / std::min(w, h) > kMaxAspect) continue;
        if (area < kMinRectFill * w * h) continue;
        cv::convexHull(o, hull);
        const double hull_area = cv::contourArea(hull);
        if (hull_area <= 0 || area < kMinSolidity * hull_area) continue;
        // With a shorter side of 480, min_side is 14.4: areas below 207.4 are rejected, and those
        // above 51.8 are counted as too small. The count is not merged, so one region can add to
        // it several times.
        if (area < min_side * min_side) {
            if (area > 0.25 * min_side * min_side) ++out.too_small;
            continue;
        }
        out.blobs.push_back({box.center, static_cast<float>(std::sqrt(area))});
    }
}

// One blob per place: of blobs whose centres are closer than a third of their side, the
// largest stays.
void merge_duplicates(std::vector<SquareBlob>& blobs) {
    // Largest first, so a blob is only ever compared with kept ones at least its size. Sides 30
    // and 24 merge when their centres are less than 7.92 pixels apart.
    std::sort(blobs.begin(), blobs.end(),
              [](const SquareBlob& a, const SquareBlob& b) { return a.side > b.side; });
    std::vector<SquareBlob> kept;
    for (const auto& b : blobs) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const SquareBlob& k) {
            return cv::norm(k.centre - b.centre) < 0.33 * std::min(k.side, b.side);
        });
        if (!seen) kept.push_back(b);
    }
    blobs = std::move(kept);
}

}  // namespace

BlobSearch find_square_blobs(const cv::Mat& rgba) {
    BlobSearch out;
    if (rgba.empty() || rgba.type() != CV_8UC4) return out;
    const cv::Mat v = brightest_channel(rgba);
    out.brightness = cv::mean(v)[0];
    cv::Mat blurred;
    cv::GaussianBlur(v, blurred, cv::Size(5, 5), 1.0);
    const double shorter = std::min(rgba.cols, rgba.rows);
    const double min_side = kMinSideShare * shorter, max_side = kMaxSideShare * shorter;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    cv::Mat edges;
    for (double t : kThresholds) {
        cv::Canny(blurred, edges, t, 2 * t, 3, true);
        // Thickening the edges closes small breaks, which would otherwise keep a sticker's outline
        // from enclosing its area.
        cv::dilate(edges, edges, kernel);
        add_outlines(edges, min_side, max_side, out);
    }
    merge_duplicates(out.blobs);
    return out;
}

}  // namespace vision
