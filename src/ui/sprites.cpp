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

// A chevron pointing right.
cv::Mat Chevron(cv::Scalar rgba) {
    cv::Mat image = Canvas(40, 60);
    cv::polylines(image, std::vector<std::vector<cv::Point>>{{{8, 6}, {32, 30}, {8, 54}}}, false,
                  rgba, 7, cv::LINE_AA);
    return image;
}

// A double-headed arrow across the picture, horizontal or vertical.
cv::Mat Arrow(bool vertical) {
    const cv::Scalar white(255, 255, 255, 230);
    cv::Mat image = Canvas(48, 48);
    if (vertical) {
        cv::line(image, {24, 8}, {24, 40}, white, 5, cv::LINE_AA);
        cv::fillPoly(image, std::vector<std::vector<cv::Point>>{{{12, 14}, {24, 0}, {36, 14}}},
                     white, cv::LINE_AA);
    } else {
        cv::line(image, {8, 24}, {40, 24}, white, 5, cv::LINE_AA);
        cv::fillPoly(image, std::vector<std::vector<cv::Point>>{{{34, 12}, {48, 24}, {34, 36}}},
                     white, cv::LINE_AA);
    }
    return image;
}

}  // namespace

void RegisterSprites(platform::Resources& resources) {
    resources.add_sprite("Atlas/All/img_nexton", Chevron({255, 255, 255, 255}));
    resources.add_sprite("Atlas/All/img_nextoff", Chevron({160, 160, 160, 255}));
    resources.add_sprite("Atlas/All/play",
                         Polygon(48, 48, {{10, 4}, {44, 24}, {10, 44}}, {255, 255, 255, 255}));
    cv::Mat pause = Canvas(48, 48);
    cv::rectangle(pause, cv::Rect(8, 4, 11, 40), {255, 255, 255, 255}, cv::FILLED);
    cv::rectangle(pause, cv::Rect(29, 4, 11, 40), {255, 255, 255, 255}, cv::FILLED);
    resources.add_sprite("Atlas/All/pause", pause);
    resources.add_sprite("Atlas/All/arrow_h", Arrow(false));
    resources.add_sprite("Atlas/All/arrow_v", Arrow(true));
}

}  // namespace ui
