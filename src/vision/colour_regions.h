#pragma once
// A third source of sticker-like blobs for faces whose tiles show no outline of their own
// (stickerless tiles of one colour merged, blur): the picture's pixels clustered by colour in
// Lab, and each compact region of one colour cut into the square cells it is made of.
#include <opencv2/core.hpp>

#include "vision/square_blobs.h"

namespace vision {

// Adds a blob per cell of each region of one colour in `rgba` (8-bit RGBA, working size): a
// region whose minimum-area rectangle is k x m cells long (k, m up to 4) gives k * m blobs.
void add_colour_region_blobs(const cv::Mat& rgba, BlobSearch& search);

}  // namespace vision
