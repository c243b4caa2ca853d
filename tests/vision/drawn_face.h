#pragma once
// Small drawn fixtures: flat squares of exact colours on a dark background.
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/color_detection.h"

namespace vision::testing {

// The first reference sample of a letter, as an RGBA scalar.
inline cv::Scalar sample_of(char letter) {
    for (const auto& group : ColorDetection::colorMap())
        if (group.letter[0] == letter) {
            const Rgba& c = group.samples.front();
            return {double(c[0]), double(c[1]), double(c[2]), 255};
        }
    return {128, 128, 128, 255};
}

struct DrawnGrid {
    int order = 3;
    std::string letters;        // order * order letters; '.' leaves the cell empty
    cv::Point origin{100, 60};  // top-left of the first sticker
    int sticker = 80;           // sticker side
    int pitch = 100;            // sticker side plus gap
    cv::Size size{640, 480};
    cv::Scalar background{8, 8, 8, 255};  // black plastic
};

inline cv::Rect sticker_rect(const DrawnGrid& g, int k) {
    return {g.origin.x + (k % g.order) * g.pitch, g.origin.y + (k / g.order) * g.pitch, g.sticker,
            g.sticker};
}

inline cv::Point2f sticker_centre(const DrawnGrid& g, int k) {
    const cv::Rect r = sticker_rect(g, k);
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

inline cv::Mat draw_grid(const DrawnGrid& g) {
    cv::Mat img(g.size, CV_8UC4, g.background);
    for (int k = 0; k < g.order * g.order; ++k) {
        const char letter = g.letters[static_cast<size_t>(k)];
        if (letter != '.') cv::rectangle(img, sticker_rect(g, k), sample_of(letter), cv::FILLED);
    }
    return img;
}

inline void draw_square(cv::Mat& img, cv::Rect r, char letter) {
    cv::rectangle(img, r, sample_of(letter), cv::FILLED);
}

}  // namespace vision::testing
