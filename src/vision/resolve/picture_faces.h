#pragma once
// Six face pictures read into face records, the way the scan reads a face: the threshold
// sweep, then an analysis at the learned threshold.
#include <array>
#include <string>

#include "cube/face_record.h"

namespace vision::resolve {

struct PictureFaces {
    std::string error;  // which picture failed and why; empty when all six were read
    int size = 0;       // the cube order all six faces agree on
    std::array<cube::Cubface, 6> faces;
};

// Pictures of the faces U, R, F, D, L, B, each in the orientation the solve input reads it.
PictureFaces read_face_pictures(const std::array<std::string, 6>& paths);

}  // namespace vision::resolve
