#pragma once
// Mean colour of the pixels under a filled outline.
#include <vector>

#include <opencv2/core.hpp>

namespace vision {

// Mean of `image` under the outline filled, measured within the outline's bounding box only;
// the same numbers as a full-frame mask at a fraction of the cost. Zero when no pixel of the
// outline lies inside the image.
cv::Scalar mean_under_outline(const cv::Mat& image, const std::vector<cv::Point>& outline);

// The same with a mask of the whole frame (reference for tests and benchmarks).
cv::Scalar mean_under_outline_full_mask(const cv::Mat& image,
                                        const std::vector<cv::Point>& outline);

}  // namespace vision
