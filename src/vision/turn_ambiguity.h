#pragma once
// A face turned about 45 degrees in the picture: which of its axes runs along its rows cannot
// be told, so neither its reading order nor its turn is known.
#include <vector>

#include <opencv2/core.hpp>

namespace vision {

// True when the grid with these corners (top-left, top-right, bottom-right, bottom-left of the
// reading, in pixels) has its row axis and its column axis about equally near the horizontal.
bool turn_ambiguous(const std::vector<cv::Point2f>& corners);

}  // namespace vision
