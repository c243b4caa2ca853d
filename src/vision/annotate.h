#pragma once
// A picture of what the analysis saw, for debugging a misread by eye.
#include <string>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/rubiks_opencv.h"

namespace vision {

// A BGR copy of the analysed frame with the remaining candidates outlined, synthetic squares
// marked, each sticker's letter at its centre and `caption` in the top-left corner.
cv::Mat annotate_analysis(const RubiksOpenCV& analyser, const cube::Cubface& face,
                          const std::string& caption);

}  // namespace vision
