/*
 * Draws the analysis result over a copy of the frame, leaving the analyser's image untouched.
 * Candidate outlines and marks go on first, then the sticker letters and the caption, so that text
 * stays readable on top. Line widths and text size follow the image width.
 */
#include "vision/annotate.h"

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

const cv::Scalar kOutline(0, 220, 0);      // BGR green
const cv::Scalar kSynthetic(255, 0, 255);  // magenta
const cv::Scalar kText(255, 255, 255);
const cv::Scalar kTextShadow(0, 0, 0);

void draw_text(cv::Mat& img, const std::string& text, cv::Point at, double scale) {
    const int font = cv::FONT_HERSHEY_SIMPLEX;
    // The thick dark pass must come first; the thin white one over it leaves a dark rim that shows
    // on any sticker colour.
    cv::putText(img, text, at, font, scale, kTextShadow, 4, cv::LINE_AA);
    cv::putText(img, text, at, font, scale, kText, 1, cv::LINE_AA);
}

}  // namespace

cv::Mat annotate_analysis(const RubiksOpenCV& analyser, const cube::Cubface& face,
                          const std::string& caption) {
    cv::Mat out;
    // The conversion below needs four channels, so any other frame yields an empty Mat, which
    // callers have to expect.
    if (analyser.image.empty() || analyser.image.type() != CV_8UC4) return out;
    cv::cvtColor(analyser.image, out, cv::COLOR_RGBA2BGR);
    const int thickness = std::max(1, out.cols / 400);
    for (const auto& c : analyser.candidates) {
        const std::vector<std::vector<cv::Point>> outline{c.contour};
        // A negative index marks a synthetic square, which gets the box and cross below instead of
        // its contour.
        if (c.index >= 0) {
            cv::drawContours(out, outline, 0, kOutline, thickness, cv::LINE_AA);
            continue;
        }
        const cv::Rect r = cv::boundingRect(c.contour);
        // The cross reaches at least two box widths from the centre, so its arms stick out of the
        // box.
        const int reach = std::max(16, 2 * r.width);
        const int bold = 2 * thickness;
        const cv::Point centre(static_cast<int>(c.cx), static_cast<int>(c.cy));
        cv::rectangle(out, r, kSynthetic, bold);
        cv::line(out, centre - cv::Point(reach, reach), centre + cv::Point(reach, reach),
                 kSynthetic, bold);
        cv::line(out, centre - cv::Point(reach, -reach), centre + cv::Point(reach, -reach),
                 kSynthetic, bold);
    }
    const double scale = std::max(0.5, out.cols / 900.0);
    for (const auto& s : face.cubies) {
        int baseline = 0;
        const cv::Size size =
            cv::getTextSize(s.color, cv::FONT_HERSHEY_SIMPLEX, scale, 1, &baseline);
        // putText anchors text at its bottom left, so half the width goes left and half the height
        // down.
        draw_text(out, s.color,
                  cv::Point(static_cast<int>(s.x) - size.width / 2,
                            static_cast<int>(s.y) + size.height / 2),
                  scale);
    }
    draw_text(out, caption, cv::Point(8, static_cast<int>(24 * scale)), scale * 0.7);
    return out;
}

}  // namespace vision
