/*
 * Shrinks, blurs, adds noise and compresses in that order, so JPEG acts on the noise too, then
 * scales back up. Both random generators start from the seed, so a repeated seed gives the same
 * blur angle and noise. Input alpha is dropped and returns opaque.
 */
#include "video_like.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace bench_vision {
namespace {

constexpr int kLongSide = 640;
constexpr int kBlurLength = 9;  // pixels at 640
constexpr int kJpegQuality = 40;
constexpr double kNoise = 5;  // standard deviation, 0..255

// Dividing by the sum makes the weights add up to 1, so the blur keeps overall brightness.
cv::Mat motion_kernel(double angle) {
    cv::Mat k = cv::Mat::zeros(kBlurLength, kBlurLength, CV_32F);
    const cv::Point2d c(kBlurLength / 2.0 - 0.5, kBlurLength / 2.0 - 0.5);
    const cv::Point2d d(std::cos(angle) * kBlurLength / 2.0, std::sin(angle) * kBlurLength / 2.0);
    cv::line(k, c - d, c + d, cv::Scalar(1), 1, cv::LINE_AA);
    return k / cv::sum(k)[0];
}

}  // namespace

cv::Mat video_like(const cv::Mat& rgba, unsigned seed) {
    std::mt19937 rng(seed);
    const int longest = std::max(rgba.cols, rgba.rows);
    cv::Mat rgb;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    if (longest > kLongSide) {
        const double s = static_cast<double>(kLongSide) / longest;
        cv::resize(rgb, rgb, cv::Size(), s, s, cv::INTER_AREA);
    }
    // Half a turn covers every direction, since a line reversed is the same line.
    std::uniform_real_distribution<double> angle(0, CV_PI);
    cv::filter2D(rgb, rgb, -1, motion_kernel(angle(rng)));
    // Signed 16-bit holds negative noise and sums beyond 255; the conversion back to 8 bits
    // clamps, so 250 + 10 gives 255.
    cv::Mat noise(rgb.size(), CV_16SC3);
    cv::RNG(seed).fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(kNoise));
    cv::Mat noisy;
    rgb.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(rgb, CV_8UC3);
    std::vector<uchar> bytes;
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, kJpegQuality});
    bgr = cv::imdecode(bytes, cv::IMREAD_COLOR);
    if (bgr.size() != rgba.size()) cv::resize(bgr, bgr, rgba.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat out;
    cv::cvtColor(bgr, out, cv::COLOR_BGR2RGBA);
    return out;
}

}  // namespace bench_vision
