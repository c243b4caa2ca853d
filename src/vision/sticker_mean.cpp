/*
 * Averages an image over a filled polygon by drawing the polygon into a mask and taking the masked
 * mean, once with a mask cropped to the outline and once with one as large as the image.
 */
#include "vision/sticker_mean.h"

#include <opencv2/imgproc.hpp>

namespace vision {

cv::Scalar mean_under_outline(const cv::Mat& image, const std::vector<cv::Point>& outline) {
    if (outline.empty()) return cv::Scalar::all(0);
    // Clipped to the image, since an outline may reach past the border and image(box) must not.
    const cv::Rect box = cv::boundingRect(outline) & cv::Rect(0, 0, image.cols, image.rows);
    if (box.empty()) return cv::Scalar::all(0);
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8UC1);
    const std::vector<std::vector<cv::Point>> outlines{outline};
    // The offset moves the outline into the mask: with the box at (100, 50), point (105, 52) is
    // drawn at (5, 2).
    cv::drawContours(mask, outlines, 0, cv::Scalar(255), cv::FILLED, cv::LINE_8, cv::noArray(),
                     INT_MAX, -box.tl());
    return cv::mean(image(box), mask);
}

cv::Scalar mean_under_outline_full_mask(const cv::Mat& image,
                                        const std::vector<cv::Point>& outline) {
    cv::Mat mask = cv::Mat::zeros(image.size(), CV_8UC1);
    const std::vector<std::vector<cv::Point>> outlines{outline};
    cv::drawContours(mask, outlines, 0, cv::Scalar(255), cv::FILLED);
    return cv::mean(image, mask);
}

}  // namespace vision
