#include "platform/web/camera_picture.h"

#include <opencv2/imgproc.hpp>

namespace platform::web {
namespace {

constexpr int kMaxSide = 8192;

bool planar(int format) {
    return format == static_cast<int>(PictureFormat::Nv12) ||
           format == static_cast<int>(PictureFormat::I420);
}

}  // namespace

std::size_t picture_bytes(int format, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return 0;
    const auto pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (planar(format)) return (w % 2 || h % 2) ? 0 : pixels * 3 / 2;
    if (format >= static_cast<int>(PictureFormat::Rgba) &&
        format <= static_cast<int>(PictureFormat::Bgrx))
        return pixels * 4;
    return 0;
}

bool picture_to_rgba(int format, int w, int h, const unsigned char* data, cv::Mat& rgba) {
    if (!data || picture_bytes(format, w, h) == 0) return false;
    auto* bytes = const_cast<unsigned char*>(data);  // read only: the wrappers are sources
    if (rgba.rows != h || rgba.cols != w || rgba.type() != CV_8UC4) rgba.create(h, w, CV_8UC4);
    switch (static_cast<PictureFormat>(format)) {
        case PictureFormat::Nv12:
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
            cv::mixChannels(&opaque, 1, &rgba, 1, from_to, 1);
            return true;
        }
    }
    return false;
}

}  // namespace platform::web
