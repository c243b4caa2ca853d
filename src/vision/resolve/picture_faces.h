#pragma once
// Six face pictures read into face records the way the scan reads a face (the scan's road of
// face_reader); every picture that fails is reported, not only the first.
#include <array>
#include <string>
#include <vector>

#include "cube/face_record.h"

namespace vision::resolve {

struct FaceFailure {
    std::string face;  // "U", "R", ...
    std::string path;
    std::string advice;       // what the user should change
    std::string detail;       // internal detail
    bool no_picture = false;  // the file is missing or no usable picture (detail says why)
};

struct PictureFaces {
    std::string error;  // all failures on one line each; empty when all six were read
    std::vector<FaceFailure> failures;
    int size = 0;  // the cube order all six faces agree on
    std::array<cube::Cubface, 6> faces;
};

// Pictures of the faces U, R, F, D, L, B, each in the orientation the solve input reads it.
PictureFaces read_face_pictures(const std::array<std::string, 6>& paths);

}  // namespace vision::resolve
