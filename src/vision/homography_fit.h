#pragma once
// The plane-to-plane map that best carries `from` onto `to` in the least-squares sense: a
// normalised direct linear fit refined on the reprojection error. Needs four or more points
// in general position; returns nullopt for fewer, for degenerate sets and for non-finite input.
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace vision {

std::optional<cv::Matx33d> fit_homography(const std::vector<cv::Point2f>& from,
                                          const std::vector<cv::Point2f>& to);

}  // namespace vision
