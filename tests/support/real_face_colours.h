#pragma once
// The colours of the real face photos measured in the publisher's sticker boxes (the grid finder
// plays no part), read as faces by the colour reading alone, as photographed and pushed through
// coloured and dim light and camera white-balance errors.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "real_faces.h"
#include "vision/color_reading.h"

namespace real_faces {

// The nine stickers of a photo row by row as it shows them, each the colour of its box's central
// part as the face reader measures a cell; empty when the photo lacks a box.
std::vector<cube::Cublet> box_stickers(const Photo& photo);

// A change of light or camera: per channel, a gain on linear light and a gain on the 8-bit
// values the camera writes (a white-balance error after its tone curve).
struct Stress {
    const char* name;
    std::array<float, 3> light{1, 1, 1};
    std::array<float, 3> camera{1, 1, 1};
};

// As photographed, warm, cool, cyan, magenta and green casts, dim light, and white balance
// set wrong by the camera.
const std::vector<Stress>& colour_stresses();

// The stickers seen under `stress` (channels clip at 255).
std::vector<cube::Cublet> stressed(const std::vector<cube::Cublet>& stickers, const Stress& stress);

struct ColourTally {
    int whole = 0;    // every sticker read as labelled, none doubtful
    int wrong = 0;    // read as a face, but not the labelled one: a wrong accept
    int refused = 0;  // a sticker unsure or no cube colour
    std::vector<std::string> wrong_files;
    std::map<std::string, int>
        confusions;  // wrong stickers of accepted faces, "F->U" (label->read)
};

// Per kind of cube ("all" too): the photos with nine boxes read under `stress`.
std::map<std::string, ColourTally> colour_tally(const std::vector<Photo>& photos,
                                                const Stress& stress);

}  // namespace real_faces
