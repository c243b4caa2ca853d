#pragma once
// A picture of what decided a face reading: the grid found, each sticker's sample area and
// letter, and the rule that accepted the face, or the refused candidate grid (dashed red) and
// the check that refused it.
#include <opencv2/core.hpp>

#include "vision/face_reader.h"

namespace vision {

// A BGR copy of the RGBA frame, drawn on at most 1280 pixels on the long side.
cv::Mat annotate_reading(const cv::Mat& rgba, const FaceReading& reading);

}  // namespace vision
