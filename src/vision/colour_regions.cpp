#include "vision/colour_regions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

constexpr double kMinSideShare = 0.05;  // of the frame's shorter side, per cell
constexpr double kMaxSideShare = 0.45;
constexpr int kHueBins = 12;
constexpr double kColourChroma = 18;  // 8-bit Lab chroma of a coloured pixel at least
constexpr double kWhiteChroma = 10;   // and of a white one at most
constexpr double kWhiteLightness = 150;
constexpr double kMinFill = 0.82;       // region over its minimum-area rectangle
constexpr double kCellMismatch = 0.22;  // log of a cell's aspect at most
constexpr int kMaxCells = 4;
constexpr uchar kNoClass = 255;

// The class of each 8-bit Lab chroma pair (a, b): white-capable (0, when also light enough),
// 1 + hue bin (shifted by half a bin with `shifted`) for a coloured pixel, kNoClass for a grey
// or weakly coloured one.
const std::vector<uchar>& chroma_classes(bool shifted) {
    static const auto table = [](bool shift) {
        std::vector<uchar> t(256 * 256, kNoClass);
        const double bin = 2 * CV_PI / kHueBins;
        for (int a8 = 0; a8 < 256; ++a8)
            for (int b8 = 0; b8 < 256; ++b8) {
                const double a = a8 - 128.0, b = b8 - 128.0;
                const double chroma = std::hypot(a, b);
                uchar& c = t[static_cast<size_t>(a8 * 256 + b8)];
                if (chroma <= kWhiteChroma) {
                    c = 0;
                } else if (chroma >= kColourChroma) {
                    const double hue = std::atan2(b, a) + CV_PI + (shift ? bin / 2 : 0);
                    c = static_cast<uchar>(1 + static_cast<int>(hue / bin) % kHueBins);
                }
            }
        return t;
    };
    static const std::vector<uchar> plain = table(false), half = table(true);
    return shifted ? half : plain;
}

// Per pixel: 0 for white, 1 + hue bin for a coloured pixel, kNoClass for grey, dark or weakly
// coloured ones.
cv::Mat colour_classes(const cv::Mat& lab, bool shifted) {
    const std::vector<uchar>& table = chroma_classes(shifted);
    cv::Mat out(lab.size(), CV_8U);
    for (int y = 0; y < lab.rows; ++y) {
        const auto* p = lab.ptr<cv::Vec3b>(y);
        auto* o = out.ptr<uchar>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const uchar c = table[static_cast<size_t>(p[x][1] * 256 + p[x][2])];
            o[x] = c == 0 && p[x][0] < kWhiteLightness ? kNoClass : c;
        }
    }
    return out;
}

// The cells (columns along the long side, rows along the short one) a rectangle is made of:
// the fewest whose cells are square within kCellMismatch; {0, 0} when none are.
std::pair<int, int> cells_of(double longer, double shorter) {
    std::pair<int, int> best{0, 0};
    double best_error = kCellMismatch;
    for (int m = 1; m <= kMaxCells; ++m)
        for (int k = m; k <= kMaxCells; ++k) {
            const double error = std::abs(std::log((longer / k) / (shorter / m)));
            if (error < best_error - 0.05 || (best.first == 0 && error < best_error)) {
                best = {k, m};
                best_error = error;
            }
        }
    return best;
}

void add_regions(const cv::Mat& classes, double min_side, double max_side,
                 std::vector<SquareBlob>& out) {
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
    std::vector<std::vector<cv::Point>> outlines;
    cv::Mat mask;
    for (int c = 0; c <= kHueBins; ++c) {
        cv::compare(classes, c, mask, cv::CMP_EQ);
        if (cv::countNonZero(mask) < min_side * min_side) continue;
        cv::morphologyEx(mask, mask, cv::MORPH_OPEN, kernel);
        cv::findContours(mask, outlines, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
        for (const auto& o : outlines) {
            const double area = cv::contourArea(o);
            if (area < min_side * min_side) continue;
            const cv::RotatedRect box = cv::minAreaRect(o);
            const double w = box.size.width, h = box.size.height;
            if (w < 2 || h < 2 || area < kMinFill * w * h) continue;
            const auto [k, m] = cells_of(std::max(w, h), std::min(w, h));
            if (k == 0) continue;
            const double side = std::sqrt(area / (k * m));
            if (side < min_side || side > max_side) continue;
            const double angle = (w >= h ? box.angle : box.angle + 90) * CV_PI / 180;
            const cv::Point2f along(static_cast<float>(std::cos(angle) * std::max(w, h) / k),
                                    static_cast<float>(std::sin(angle) * std::max(w, h) / k));
            const cv::Point2f across(static_cast<float>(-std::sin(angle) * std::min(w, h) / m),
                                     static_cast<float>(std::cos(angle) * std::min(w, h) / m));
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < m; ++j)
                    out.push_back({box.center + along * static_cast<float>(i - (k - 1) / 2.0) +
                                       across * static_cast<float>(j - (m - 1) / 2.0),
                                   static_cast<float>(side), k * m > 1});
        }
    }
}

}  // namespace

void add_colour_region_blobs(const cv::Mat& rgba, BlobSearch& search) {
    if (rgba.empty() || rgba.type() != CV_8UC4) return;
    // At half size: regions are several cells large, and the cost is a quarter.
    cv::Mat small, rgb, lab;
    cv::resize(rgba, small, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    cv::cvtColor(small, rgb, cv::COLOR_RGBA2RGB);
    cv::GaussianBlur(rgb, rgb, cv::Size(0, 0), 1.0);
    cv::cvtColor(rgb, lab, cv::COLOR_RGB2Lab);
    const double shorter = std::min(small.cols, small.rows);
    std::vector<SquareBlob> found;
    for (const bool shifted : {false, true})
        add_regions(colour_classes(lab, shifted), kMinSideShare * shorter, kMaxSideShare * shorter,
                    found);
    const float up = static_cast<float>(rgba.cols) / static_cast<float>(small.cols);
    for (auto& b : found) {
        b.centre *= up;
        b.side *= up;
        search.blobs.push_back(b);
    }
    merge_duplicates(search.blobs);
}

}  // namespace vision
