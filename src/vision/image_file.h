#pragma once
// Pictures read from files for the scan, with a pixel cap checked on the file's header before
// anything is decoded, so that a huge or damaged file costs neither time nor memory.
#include <cstdint>
#include <string>

#include <opencv2/core.hpp>

namespace vision {

constexpr std::uint64_t kMaxImagePixels = 50'000'000;  // 50 MP

// Why a picture file was not read.
enum class ImageError { None, Missing, NotAFile, NotAPicture, Damaged, TooLarge };

struct ImageFile {
    cv::Mat rgba;  // 8-bit RGBA; empty on error
    ImageError reason = ImageError::None;
    std::string error;  // the reason in English, with the path (logs, the command line)
    bool ok() const { return reason == ImageError::None; }
};

// Width and height from a PNG, JPEG, BMP or WebP header; false when none can be found.
bool probe_image_size(const std::string& path, int& width, int& height);

// The picture turned upright by its EXIF orientation; empty with a reason when it is missing,
// no picture, damaged or over `max_pixels` (from its header, before decoding).
ImageFile read_image_file(const std::string& path, std::uint64_t max_pixels = kMaxImagePixels);

// Longest side of the pictures a camera shows.
constexpr int kCameraLongSide = 1920;

// As read_image_file, scaled down (never up) to at most `max_long_side` pixels on its longer
// side; a JPEG is decoded at a reduced scale directly, so a large photo costs little.
ImageFile read_image_file_at_most(const std::string& path, int max_long_side,
                                  std::uint64_t max_pixels = kMaxImagePixels);

}  // namespace vision
