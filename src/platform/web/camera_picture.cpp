/*
 * Checks and converts tightly packed camera pictures to RGBA. picture_to_rgba first asks
 * picture_bytes whether format and size are usable, then takes one of two paths: planar pictures
 * in BT.709 or full range go through the fixed-point yuv_to_rgba, the others through OpenCV. The
 * caller must supply at least picture_bytes bytes, as the data pointer carries no length.
 */
#include "platform/web/camera_picture.h"

#include <opencv2/imgproc.hpp>

namespace platform::web {
namespace {

constexpr int kMaxSide = 8192;

bool planar(int format) {
    return format == static_cast<int>(PictureFormat::Nv12) ||
           format == static_cast<int>(PictureFormat::I420);
}

// Planar YUV to RGBA in 14-bit fixed point, for the spaces OpenCV does not decode.
void yuv_to_rgba(bool nv12, int w, int h, const unsigned char* data, YuvSpace space,
                 cv::Mat& rgba) {
    // Red and blue weights of the chosen standard; green is the rest, as the three add up to 1.
    const double kr = space.bt709 ? 0.2126 : 0.299, kb = space.bt709 ? 0.0722 : 0.114;
    const double kg = 1 - kr - kb;
    // Studio range has 219 luma steps and 224 chroma steps, stretched here to 255.
    const double ys = space.full_range ? 1.0 : 255.0 / 219.0;
    const double cs = space.full_range ? 1.0 : 255.0 / 224.0;
    const int y_offset = space.full_range ? 0 : 16;
    constexpr double kOne = 1 << 14;
    // Gains are rounded to 1/16384. Studio luma gives 19077, so luma 235 becomes (235 - 16) *
    // 19077, which the final shift turns into 255; luma 16 gives 0.
    const int y_gain = static_cast<int>(ys * kOne + 0.5);
    const int r_cr = static_cast<int>(cs * 2 * (1 - kr) * kOne + 0.5);
    const int b_cb = static_cast<int>(cs * 2 * (1 - kb) * kOne + 0.5);
    const int g_cr = static_cast<int>(cs * 2 * (1 - kr) * kr / kg * kOne + 0.5);
    const int g_cb = static_cast<int>(cs * 2 * (1 - kb) * kb / kg * kOne + 0.5);
    const unsigned char* luma = data;
    const unsigned char* chroma = data + static_cast<std::size_t>(w) * h;
    const std::size_t quarter = static_cast<std::size_t>(w / 2) * (h / 2);
    const auto clamp = [](int v) {
        // Adds half a unit before the shift to round to nearest. Strong chroma can push the sum
        // below 0 or above 255, hence the limits.
        v = (v + (1 << 13)) >> 14;
        return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    for (int y = 0; y < h; ++y) {
        unsigned char* out = rgba.ptr<unsigned char>(y);
        const unsigned char* row = luma + static_cast<std::size_t>(y) * w;
        const std::size_t c_row = static_cast<std::size_t>(y / 2) * (w / 2);
        for (int x = 0; x < w; ++x) {
            // Each chroma sample serves a 2 x 2 block. In a 4 x 4 picture, pixel (3, 2) has c = 2
            // + 1 = 3: NV12 reads bytes 6 and 7 of the chroma data, I420 reads bytes 3 and, with
            // quarter = 4, 7.
            const std::size_t c = c_row + static_cast<std::size_t>(x / 2);
            const int cb = (nv12 ? chroma[2 * c] : chroma[c]) - 128;
            const int cr = (nv12 ? chroma[2 * c + 1] : chroma[quarter + c]) - 128;
            const int l = (row[x] - y_offset) * y_gain;
            out[4 * x] = clamp(l + r_cr * cr);
            out[4 * x + 1] = clamp(l - g_cr * cr - g_cb * cb);
            out[4 * x + 2] = clamp(l + b_cb * cb);
            out[4 * x + 3] = 255;
        }
    }
}

}  // namespace

std::size_t picture_bytes(int format, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return 0;
    const auto pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // A full luma plane plus two quarter planes: 4 x 2 needs 8 + 4 = 12 bytes.
    if (planar(format)) return (w % 2 || h % 2) ? 0 : pixels * 3 / 2;
    // The planar codes inside this range have already returned, so only the four-byte formats
    // reach it.
    if (format >= static_cast<int>(PictureFormat::Rgba) &&
        format <= static_cast<int>(PictureFormat::Bgrx))
        return pixels * 4;
    return 0;
}

bool picture_to_rgba(int format, int w, int h, const unsigned char* data, cv::Mat& rgba,
                     YuvSpace space) {
    if (!data || picture_bytes(format, w, h) == 0) return false;
    auto* bytes = const_cast<unsigned char*>(data);  // read only: the wrappers are sources
    // A matching Mat is written in place, so other Mats sharing its buffer see the new picture.
    if (rgba.rows != h || rgba.cols != w || rgba.type() != CV_8UC4) rgba.create(h, w, CV_8UC4);
    // OpenCV decodes BT.601 studio range; the other spaces are decoded here.
    if (planar(format) && (space.bt709 || space.full_range)) {
        yuv_to_rgba(format == static_cast<int>(PictureFormat::Nv12), w, h, data, space, rgba);
        return true;
    }
    switch (static_cast<PictureFormat>(format)) {
        case PictureFormat::Nv12:
            // OpenCV takes both planes as one single-channel image of one and a half times the
            // height.
            cv::cvtColor(cv::Mat(h * 3 / 2, w, CV_8UC1, bytes), rgba, cv::COLOR_YUV2RGBA_NV12);
            return true;
        case PictureFormat::I420:
            cv::cvtColor(cv::Mat(h * 3 / 2, w, CV_8UC1, bytes), rgba, cv::COLOR_YUV2RGBA_I420);
            return true;
        case PictureFormat::Rgba:
            cv::Mat(h, w, CV_8UC4, bytes).copyTo(rgba);
            return true;
        case PictureFormat::Rgbx:
        case PictureFormat::Bgrx: {
            const cv::Mat in(h, w, CV_8UC4, bytes);
            if (format == static_cast<int>(PictureFormat::Rgbx))
                in.copyTo(rgba);
            else
                cv::cvtColor(in, rgba, cv::COLOR_BGRA2RGBA);
            // The fourth byte means nothing: make the picture opaque.
            const int from_to[] = {0, 3};
            const cv::Mat opaque(h, w, CV_8UC1, cv::Scalar(255));
            // The pair {0, 3} copies the plane of 255s into channel 3 and leaves the colours
            // alone.
            cv::mixChannels(&opaque, 1, &rgba, 1, from_to, 1);
            return true;
        }
    }
    return false;
}

}  // namespace platform::web
