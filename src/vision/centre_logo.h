#pragma once
// A logo printed over the middle of a centre tile: the tile's colour is then the band around
// the logo, not its middle.
#include <opencv2/core.hpp>

namespace vision {

// The colour (RGB, 0..255) of the band around the middle of cell (col, row) of the lattice
// `to_picture` (cell coordinates -> pixels of `rgba`), when that band is of one colour on all
// four sides and differs clearly from `middle`, the colour measured in the cell's middle: a
// logo over the tile. Otherwise `middle`.
cv::Vec3f colour_around_logo(const cv::Mat& rgba, const cv::Matx33d& to_picture, int col, int row,
                             const cv::Vec3f& middle);

}  // namespace vision
