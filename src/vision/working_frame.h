#pragma once
// Frames as the scan analyses them: 8-bit RGBA at a working size whose long side is at most
// kWorkingSide pixels, so that every frame costs about the same whatever the camera.
#include <string>

#include <opencv2/core.hpp>

namespace vision {

constexpr int kWorkingSide = 960;
constexpr double kMaxFramePixels = 100e6;  // larger frames are refused

struct WorkingFrame {
    cv::Mat rgba;       // empty when the frame cannot be used
    double scale = 1;   // working pixels per frame pixel
    std::string error;  // why the frame cannot be used
};

// Accepts 8-bit grey, RGB or RGBA frames (channel order R, G, B) of up to kMaxFramePixels.
WorkingFrame working_frame(const cv::Mat& frame, int long_side = kWorkingSide);

}  // namespace vision
