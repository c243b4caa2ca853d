#pragma once
// The time of one frame as the frame loop hands it to components and routines.
#include <cstdint>

namespace platform {

struct FrameTime {
    float delta = 0;          // seconds since the previous frame (capped, see FrameTimer)
    double time = 0;          // seconds since the first frame
    std::uint64_t frame = 0;  // number of the frame, 1 for the first
};

}  // namespace platform
