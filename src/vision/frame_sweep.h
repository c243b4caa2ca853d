#pragma once
// The whole threshold sweep run on one picture.
#include <optional>

#include <opencv2/core.hpp>

#include "vision/canny_sweep.h"

namespace vision {

// Analyses `rgba` at every threshold of the sweep on one analyser and decides.
std::optional<SweepResult> sweep_frame(const cv::Mat& rgba, CannySweep* readings = nullptr);

}  // namespace vision
