#pragma once
// Camera pictures as the browser hands them over (its VideoFrame's pixel formats, or RGBA
// read through a canvas) turned into the RGBA frames of a camera source.
#include <cstddef>

#include <opencv2/core.hpp>

namespace platform::web {

// The codes the page's script uses.
enum class PictureFormat {
    Rgba = 0,  // a canvas's pixels: RGBA with alpha
    Nv12 = 1,  // a luma plane, then interleaved U and V at half size
    I420 = 2,  // a luma plane, then U and V planes at half size
    Rgbx = 3,  // RGB with an unused fourth byte
    Bgrx = 4,  // BGR with an unused fourth byte
};

// How the luma and chroma of a planar picture encode colour: BT.601 or BT.709 weights, studio
// (16-235) or full range. Cameras mostly give BT.601; the browser tags each picture.
struct YuvSpace {
    bool bt709 = false;
    bool full_range = false;
};

// The bytes of a tightly packed picture; 0 for an unknown format or a size it cannot have
// (the half-size planes need even sides).
std::size_t picture_bytes(int format, int width, int height);

// Converts a tightly packed picture (planar ones in `space`) into `rgba` (CV_8UC4, rows top first,
// opaque); false for an unknown format or an unusable size.
bool picture_to_rgba(int format, int width, int height, const unsigned char* data, cv::Mat& rgba,
                     YuvSpace space = {});

}  // namespace platform::web
