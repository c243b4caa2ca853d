/*
 * Checks a camera frame, shrinks it when its long side is over the limit and converts it to RGBA;
 * a refused frame comes back with only the error set.
 */
#include "vision/working_frame.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace vision {

WorkingFrame working_frame(const cv::Mat& frame, int long_side) {
    WorkingFrame out;
    if (frame.empty() || frame.dims != 2 || frame.cols < 16 || frame.rows < 16) {
        out.error = "the frame is empty or smaller than 16 x 16 pixels";
        return out;
    }
    if (static_cast<double>(frame.cols) * frame.rows > kMaxFramePixels) {
        out.error = "the frame has more than 100 million pixels";
        return out;
    }
    if (frame.depth() != CV_8U ||
        (frame.channels() != 1 && frame.channels() != 3 && frame.channels() != 4)) {
        out.error = "the frame is not 8-bit grey, RGB or RGBA";
        return out;
    }
    const int longest = std::max(frame.cols, frame.rows);
    // A 4000x3000 frame with a limit of 960 gets 0.24 and becomes 960x720; smaller frames are not
    // enlarged.
    out.scale = longest > long_side ? static_cast<double>(long_side) / longest : 1.0;
    cv::Mat sized;
    if (out.scale < 1)
        cv::resize(frame, sized, cv::Size(), out.scale, out.scale, cv::INTER_AREA);
    else
        sized = frame;
    switch (sized.channels()) {
        case 1:
            cv::cvtColor(sized, out.rgba, cv::COLOR_GRAY2RGBA);
            break;
        case 3:
            cv::cvtColor(sized, out.rgba, cv::COLOR_RGB2RGBA);
            break;
        default:
            // Without a resize this shares the caller's pixels instead of copying them, so writing
            // to either changes both.
            out.rgba = sized;
    }
    return out;
}

}  // namespace vision
