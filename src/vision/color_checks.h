#pragma once
// The colours of a face read on the scan road, with what the app knows: the centre it asks for,
// the colours of the faces accepted before, and the refusals of a face that is no new face.
#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/color_reading.h"
#include "vision/face_problem.h"
#include "vision/scan_states.h"

namespace vision {

// Letters the stickers (working-frame RGBA `picture`) and returns why the face is refused:
// a grey picture, a colour that fits no cube colour, a centre that is not the one asked for,
// or a face (or centre) already accepted. None when the face may be taken.
FaceProblem read_scanned_colours(const cv::Mat& picture, std::vector<cube::Cublet>& stickers,
                                 const ScanHost& host);

// The colours of accepted faces, each seen under its own white point; stickers set by hand are
// left out.
CubePalette palette_of(const std::vector<cube::Cubface>& faces);

// True when `face` shows the same letters as `other` in one of the four turns.
bool same_face(const std::vector<cube::Cublet>& face, const cube::Cubface& other);

}  // namespace vision
