#pragma once
// A picture of what decided a face reading: the grid found, each sticker's sample area and
// letter, and the rule that accepted the face or the reason it was refused.
#include <opencv2/core.hpp>

#include "vision/face_reader.h"

namespace vision {

// A BGR copy of the RGBA frame, drawn on at most 1280 pixels on the long side.
cv::Mat annotate_reading(const cv::Mat& rgba, const FaceReading& reading);

}  // namespace vision
