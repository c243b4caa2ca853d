#pragma once
// The colours of a face read on the scan road, with what the app knows: the centre it asks for,
// the colours of the faces accepted before, and the refusals of a face that is no new face.
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/color_reading.h"
#include "vision/face_problem.h"

namespace vision {

// The faces accepted before the current one and their colours.
struct EarlierFaces {
    std::vector<cube::Cubface> faces;
    CubePalette palette;
};

// The colours of accepted faces, each seen under its own white point: per face, the mean of
// each colour's stickers; stickers set by hand are left out.
EarlierFaces earlier_faces(std::vector<cube::Cubface> faces);

// Letters the stickers (working-frame RGBA `picture`; `asked_centre` the centre's letter the app
// asks for, or 0) and returns why the face is refused:
// a grey picture, a colour that fits no cube colour, a centre that is not the one asked for,
// or a face (or centre) already accepted. None when the face may be taken.
FaceProblem read_scanned_colours(const cv::Mat& picture, std::vector<cube::Cublet>& stickers,
                                 char asked_centre, const EarlierFaces& earlier);

// True when `face` shows the same letters as `other` in one of the four turns.
bool same_face(const std::vector<cube::Cublet>& face, const cube::Cubface& other);

}  // namespace vision
