#pragma once
// Pictures read from files for the scan, with a pixel cap checked on the file's header before
// anything is decoded, so that a huge or damaged file costs neither time nor memory.
#include <cstdint>
#include <string>

#include <opencv2/core.hpp>

namespace vision {

constexpr std::uint64_t kMaxImagePixels = 50'000'000;  // 50 MP

struct ImageFile {
    cv::Mat rgba;       // 8-bit RGBA; empty on error
    std::string error;  // clear reason: missing, a directory, not a picture, too large, damaged
};

// Width and height from a PNG, JPEG, BMP or WebP header; false when none can be found.
bool probe_image_size(const std::string& path, int& width, int& height);

ImageFile read_image_file(const std::string& path, std::uint64_t max_pixels = kMaxImagePixels);

}  // namespace vision
