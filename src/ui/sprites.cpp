#include "ui/sprites.h"

#include <vector>

#include <opencv2/imgproc.hpp>

namespace ui {
namespace {

cv::Mat Canvas(int w, int h) {
    return cv::Mat(h, w, CV_8UC4, cv::Scalar(0, 0, 0, 0));
}

cv::Mat Polygon(int w, int h, const std::vector<cv::Point>& points, cv::Scalar rgba) {
    cv::Mat image = Canvas(w, h);
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{points}, rgba, cv::LINE_AA);
    return image;
}

// A chevron pointing right, or left when `back`.
cv::Mat Chevron(cv::Scalar rgba, bool back = false) {
    cv::Mat image = Canvas(40, 60);
    const std::vector<cv::Point> right{{8, 6}, {32, 30}, {8, 54}};
    const std::vector<cv::Point> left{{32, 6}, {8, 30}, {32, 54}};
    cv::polylines(image, std::vector<std::vector<cv::Point>>{back ? left : right}, false, rgba, 7,
                  cv::LINE_AA);
    return image;
}

// The arrows drawn on stickers: white with a dark outline, so that they show on every
// sticker colour (white and yellow included).
const cv::Scalar kArrowFill(255, 255, 255, 255);
const cv::Scalar kArrowEdge(20, 20, 20, 255);

void OutlinedLine(cv::Mat& image, cv::Point a, cv::Point b) {
    cv::line(image, a, b, kArrowEdge, 11, cv::LINE_AA);
    cv::line(image, a, b, kArrowFill, 5, cv::LINE_AA);
}

void OutlinedHead(cv::Mat& image, const std::vector<cv::Point>& head) {
    const std::vector<std::vector<cv::Point>> polys{head};
    cv::polylines(image, polys, true, kArrowEdge, 6, cv::LINE_AA);
    cv::fillPoly(image, polys, kArrowFill, cv::LINE_AA);
}

// An arrow across the picture, horizontal (pointing right) or vertical (pointing up).
cv::Mat Arrow(bool vertical) {
    cv::Mat image = Canvas(56, 56);
    if (vertical) {
        OutlinedLine(image, {28, 16}, {28, 50});
        OutlinedHead(image, {{14, 20}, {28, 5}, {42, 20}});
    } else {
        OutlinedLine(image, {6, 28}, {40, 28});
        OutlinedHead(image, {{36, 14}, {51, 28}, {36, 42}});
    }
    return image;
}

// A round arrow for the face that turns: clockwise, or counter-clockwise when mirrored.
cv::Mat TurnArrow(bool clockwise) {
    cv::Mat image = Canvas(64, 64);
    // Picture rows grow downwards: the arc runs clockwise on screen from 200 to 470 degrees.
    cv::ellipse(image, {32, 32}, {20, 20}, 0, 200, 470, kArrowEdge, 11, cv::LINE_AA);
    cv::ellipse(image, {32, 32}, {20, 20}, 0, 200, 470, kArrowFill, 5, cv::LINE_AA);
    // The head at the arc's end (110 degrees: below the centre, a little to the left).
    OutlinedHead(image, {{12, 44}, {28, 62}, {32, 40}});
    if (!clockwise) cv::flip(image, image, 1);
    return image;
}

}  // namespace

void RegisterSprites(platform::Resources& resources) {
    resources.add_sprite("Atlas/All/img_nexton", Chevron({255, 255, 255, 255}));
    resources.add_sprite("Atlas/All/img_nextoff", Chevron({160, 160, 160, 255}));
    resources.add_sprite("Atlas/All/img_prevon", Chevron({255, 255, 255, 255}, true));
    resources.add_sprite("Atlas/All/img_prevoff", Chevron({160, 160, 160, 255}, true));
    resources.add_sprite("Atlas/All/play",
                         Polygon(48, 48, {{10, 4}, {44, 24}, {10, 44}}, {255, 255, 255, 255}));
    cv::Mat pause = Canvas(48, 48);
    cv::rectangle(pause, cv::Rect(8, 4, 11, 40), {255, 255, 255, 255}, cv::FILLED);
    cv::rectangle(pause, cv::Rect(29, 4, 11, 40), {255, 255, 255, 255}, cv::FILLED);
    resources.add_sprite("Atlas/All/pause", pause);
    resources.add_sprite("Atlas/All/arrow_h", Arrow(false));
    resources.add_sprite("Atlas/All/arrow_v", Arrow(true));
    resources.add_sprite("Atlas/All/arrow_cw", TurnArrow(true));
    resources.add_sprite("Atlas/All/arrow_ccw", TurnArrow(false));
}

}  // namespace ui
