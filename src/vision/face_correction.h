#pragma once
// Hue correction of classified stickers: the red end of the hue circle is read as red.
#include "cube/face_record.h"

namespace vision {

// Fills the sticker's hv, sv, vv from its mean colour (OpenCV 8-bit HSV).
void bgr2hsv(cube::Cublet& sticker);

// A sticker lettered R, L, F or D whose hue is 174 or more becomes R; U and B never change.
void correct_sticker(cube::Cublet& sticker);

// correct_sticker for every sticker of the face.
void correct_face(cube::Cubface& face);

}  // namespace vision
