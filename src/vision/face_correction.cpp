/*
 * Converts a sticker's mean colour to 8-bit HSV and relabels it red when the hue lies at the upper
 * end of the scale. The letter is tested before the conversion, so a sticker lettered otherwise
 * than R, L, F or D keeps its old hv, sv and vv as well.
 */
#include "vision/face_correction.h"

#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

constexpr std::uint8_t kRedHueStart = 174;

bool hue_checked(const std::string& letter) {
    return letter == "R" || letter == "L" || letter == "F" || letter == "D";
}

}  // namespace

void bgr2hsv(cube::Cublet& sticker) {
    cv::Mat pixel(
        1, 1, CV_8UC3,
        cv::Scalar(cv::saturate_cast<uchar>(sticker.b), cv::saturate_cast<uchar>(sticker.g),
                   cv::saturate_cast<uchar>(sticker.r)));
    cv::Mat hsv;
    cv::cvtColor(pixel, hsv, cv::COLOR_BGR2HSV);
    // The fallback hue 169 lies below kRedHueStart, so a failed conversion never turns a sticker
    // red.
    if (hsv.type() != CV_8UC3 || hsv.total() != 1) {
        sticker.hv = 169;
        sticker.sv = sticker.vv = 255;
        return;
    }
    const cv::Vec3b v = hsv.at<cv::Vec3b>(0, 0);
    sticker.hv = v[0];
    sticker.sv = v[1];
    sticker.vv = v[2];
}

void correct_sticker(cube::Cublet& sticker) {
    if (!hue_checked(sticker.color)) return;
    bgr2hsv(sticker);
    if (sticker.hv >= kRedHueStart) sticker.color.assign(1, 'R');
}

void correct_face(cube::Cubface& face) {
    for (auto& sticker : face.cubies) correct_sticker(sticker);
}

}  // namespace vision
