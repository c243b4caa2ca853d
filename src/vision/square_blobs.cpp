/*
 * Finds sticker-like squares by edge detection, once on the brightest of the three colour channels
 * and once on the Lab channels. Both searches blur the picture, run Canny at three thresholds,
 * thicken the edges and pass them to add_outlines, which filters the outlines by shape and size
 * and appends blobs to the shared BlobSearch. Each search ends by merging blobs found several
 * times at one place. The colour search adds to the result it is given, so it can follow the
 * brightness search.
 */
#include "vision/square_blobs.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

// Lower Canny limits; the upper limit is twice as high, so the pairs are 12/24, 28/56 and 60/120.
constexpr double kThresholds[] = {12, 28, 60};
constexpr double kMinSideShare = 0.03;  // of the frame's shorter side
constexpr double kMaxSideShare = 0.45;
constexpr double kMinSolidity = 0.85;
constexpr double kMinRectFill = 0.72;
constexpr double kMaxAspect = 2.2;
// Outlines of two or three same-coloured tiles that touch: a rectangle this long for its width
// is split into square cells.
constexpr double kPairAspect = 1.65;
constexpr double kMaxRowAspect = 3.4;

cv::Mat brightest_channel(const cv::Mat& rgba) {
    std::vector<cv::Mat> ch;
    cv::split(rgba, ch);
    cv::Mat v = cv::max(cv::max(ch[0], ch[1]), ch[2]);
    return v;
}

// `split`: a long rectangle is taken as two or three touching cells.
void add_outlines(const cv::Mat& edges, double min_side, double max_side, bool split,
                  BlobSearch& out) {
    std::vector<std::vector<cv::Point>> outlines;
    // A thickened edge ring gives an inner and an outer outline and RETR_LIST returns both;
    // merge_duplicates later keeps the larger.
    cv::findContours(edges, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Point> hull;
    for (const auto& o : outlines) {
        if (o.size() < 4) continue;
        const double area = cv::contourArea(o);
        if (area > (split ? kMaxRowAspect : 1.0) * max_side * max_side) continue;
        const cv::RotatedRect box = cv::minAreaRect(o);
        const double w = box.size.width, h = box.size.height;
        if (w < 2 || h < 2) continue;
        const double aspect = std::max(w, h) / std::min(w, h);
        // When splitting, an aspect of 2.0 gives two cells and 3.0 gives three. Without splitting
        // the outline is one cell, and is dropped above an aspect of 2.2.
        const int cells = !split || aspect < kPairAspect ? 1 : aspect < 2.5 ? 2 : 3;
        if (aspect > (split ? kMaxRowAspect : kMaxAspect)) continue;
        if (area < kMinRectFill * w * h) continue;
        cv::convexHull(o, hull);
        const double hull_area = cv::contourArea(hull);
        if (hull_area <= 0 || area < kMinSolidity * hull_area) continue;
        const double cell_area = area / cells;
        // With a shorter frame side of 480 the smallest side is 14.4, an area of about 207. A cell
        // between a quarter of that, about 52, and 207 is counted but not kept; smaller ones are
        // ignored as specks.
        if (cell_area < min_side * min_side) {
            if (cell_area > 0.25 * min_side * min_side) ++out.too_small;
            continue;
        }
        if (cell_area > max_side * max_side) continue;
        // Along the long side, one cell per share of it.
        const double angle = (w >= h ? box.angle : box.angle + 90) * CV_PI / 180;
        const cv::Point2f along(static_cast<float>(std::cos(angle) * std::max(w, h) / cells),
                                static_cast<float>(std::sin(angle) * std::max(w, h) / cells));
        // The cells are centred on the box: two lie half a cell length either side of its centre,
        // three at -1, 0 and +1 lengths.
        for (int k = 0; k < cells; ++k)
            out.blobs.push_back({box.center + along * static_cast<float>(k - (cells - 1) / 2.0),
                                 static_cast<float>(std::sqrt(cell_area)), cells > 1});
    }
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
        // Widening the edges by a pixel on each side closes small breaks that would leave an
        // outline open.
        cv::dilate(edges, edges, kernel);
        add_outlines(edges, min_side, max_side, false, out);
    }
    merge_duplicates(out.blobs);
    return out;
}

// One blob per place: of blobs whose centres are closer than a third of their side, the
// largest stays.
void merge_duplicates(std::vector<SquareBlob>& blobs) {
    // Largest first, so a blob is dropped only in favour of one at least as large. For sides of 30
    // and 24 the centres must be less than 7.92 pixels apart.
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

void add_colour_blobs(const cv::Mat& rgba, BlobSearch& out) {
    if (rgba.empty() || rgba.type() != CV_8UC4) return;
    cv::Mat rgb, lab;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    cv::GaussianBlur(rgb, rgb, cv::Size(5, 5), 1.0);
    cv::cvtColor(rgb, lab, cv::COLOR_RGB2Lab);
    std::vector<cv::Mat> ch;
    cv::split(lab, ch);
    const double shorter = std::min(rgba.cols, rgba.rows);
    const double min_side = kMinSideShare * shorter, max_side = kMaxSideShare * shorter;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    cv::Mat edges, channel_edges;
    for (double t : kThresholds) {
        // Lightness for light gaps and seams, a and b for colour edges of equal brightness.
        edges = cv::Mat::zeros(lab.size(), CV_8U);
        for (const cv::Mat& c : ch) {
            cv::Canny(c, channel_edges, t, 2 * t, 3, true);
            edges |= channel_edges;
        }
        cv::dilate(edges, edges, kernel);
        add_outlines(edges, min_side, max_side, true, out);
    }
    // Covers the blobs already in `out` too, so a place found by both searches stays single.
    merge_duplicates(out.blobs);
}

}  // namespace vision
