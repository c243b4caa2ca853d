#pragma once
// A photo made to look like a frame of phone video: at most 640 pixels on the long side, motion
// blur, strong JPEG compression and sensor noise. The frame keeps the photo's size, so that
// positions in it are positions in the photo.
#include <opencv2/core.hpp>

namespace bench_vision {

// `rgba`: 8-bit RGBA. `seed` chooses the blur's direction and the noise.
cv::Mat video_like(const cv::Mat& rgba, unsigned seed);

}  // namespace bench_vision
