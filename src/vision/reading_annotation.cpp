/*
 * Shrinks a frame, converts it to BGR and draws a face reading over it. Positions in the reading
 * are full-frame pixels, so they go through the same scale factor as the picture; otherwise
 * outlines and sample boxes would not line up with it. The captions are drawn last and so lie over
 * the lines.
 */
#include "vision/reading_annotation.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "vision/face_problem.h"

namespace vision {

cv::Mat annotate_reading(const cv::Mat& rgba, const FaceReading& reading) {
    if (rgba.empty() || rgba.type() != CV_8UC4) return {};
    // The cap of 1.0 keeps small frames at their own size; a 4000 x 3000 frame gets 0.32 and is
    // drawn at 1280 x 960.
    const double scale = std::min(1.0, 1280.0 / std::max(rgba.cols, rgba.rows));
    cv::Mat small, bgr;
    cv::resize(rgba, small, cv::Size(), scale, scale, cv::INTER_AREA);
    cv::cvtColor(small, bgr, cv::COLOR_RGBA2BGR);
    const auto at = [scale](cv::Point2f p) {
        return cv::Point(cvRound(p.x * scale), cvRound(p.y * scale));
    };
    const cv::Scalar green(0, 220, 0), magenta(255, 0, 255), black(0, 0, 0), white(255, 255, 255);
    // A refused candidate grid, dashed in red, with the check that refused it.
    const cv::Scalar red(0, 0, 255);
    const auto& cand = reading.refused_outline;
    for (size_t k = 0; k < cand.size(); ++k) {
        const cv::Point2f a = cand[k] * scale, b = cand[(k + 1) % cand.size()] * scale;
        // Each edge is cut into twelfths and the even ones are drawn, 0 to 1/12, 2/12 to 3/12 and
        // so on: six dashes per edge.
        for (int dash = 0; dash < 12; dash += 2)
            cv::line(bgr, a + (b - a) * (dash / 12.0f), a + (b - a) * ((dash + 1) / 12.0f), red, 2,
                     cv::LINE_AA);
    }
    for (size_t k = 0; k < reading.outline.size(); ++k)
        cv::line(bgr, at(reading.outline[k]), at(reading.outline[(k + 1) % reading.outline.size()]),
                 green, 2, cv::LINE_AA);
    // At least 2 pixels, so the box does not collapse when shrunk: at scale 0.32 a half of 10
    // gives 3, while a half of 4 gives 1 and is raised to 2.
    const int half = std::max(2, cvRound(reading.sample_half * scale));
    for (size_t k = 0; k < reading.stickers.size(); ++k) {
        const cube::Cublet& s = reading.stickers[k];
        const cv::Point c = at({s.x, s.y});
        // The flag list may be shorter than the sticker list; a sticker without a flag counts as
        // not synthetic.
        const bool synthetic = k < reading.synthetic.size() && reading.synthetic[k];
        cv::rectangle(bgr, c - cv::Point(half, half), c + cv::Point(half, half),
                      synthetic ? magenta : green, 1, cv::LINE_AA);
        // A thick black stroke under a thin white one keeps the letter readable on light and dark
        // stickers alike.
        cv::putText(bgr, s.color, c + cv::Point(-6, 6), cv::FONT_HERSHEY_SIMPLEX, 0.6, black, 3);
        cv::putText(bgr, s.color, c + cv::Point(-6, 6), cv::FONT_HERSHEY_SIMPLEX, 0.6, white, 1);
    }
    const std::string caption =
        reading.order != 0 ? std::to_string(reading.order) + "x" + std::to_string(reading.order) +
                                 " by " + reading.rule +
                                 (reading.rule == "lattice"
                                      ? ""
                                      : " at " + std::to_string(static_cast<int>(reading.canny)))
                           : std::string("refused: ") + problem_code(reading.problem);
    cv::putText(bgr, caption, {8, 24}, cv::FONT_HERSHEY_SIMPLEX, 0.7, black, 4);
    cv::putText(bgr, caption, {8, 24}, cv::FONT_HERSHEY_SIMPLEX, 0.7, white, 1);
    std::vector<std::string> lines{reading.detail.substr(0, 110)};
    // The refusing check takes the first row and pushes the detail down, from y 48 to y 68.
    if (!reading.refused_by.empty()) lines.insert(lines.begin(), "by " + reading.refused_by);
    for (size_t k = 0; k < lines.size(); ++k) {
        const cv::Point where(8, 48 + 20 * static_cast<int>(k));
        cv::putText(bgr, lines[k].substr(0, 110), where, cv::FONT_HERSHEY_SIMPLEX, 0.45, black, 3);
        cv::putText(bgr, lines[k].substr(0, 110), where, cv::FONT_HERSHEY_SIMPLEX, 0.45, white, 1);
    }
    return bgr;
}

}  // namespace vision
