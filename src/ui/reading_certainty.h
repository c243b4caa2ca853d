#pragma once
// How sure the camera was of each sticker it read, by solve input index, for the diagnosis to
// mark the least sure piece. Each sticker's colour is taken as the face reading sees it (under
// its face's white point, vision/color_reading.h); a measured sticker's certainty is its
// CIEDE2000 distance to the nearest other colour's mean over the distances to both means
// (0.5: halfway, 1: on its own colour); a sticker entered by hand gets -1.
#include <map>

#include "cube/diagnosis.h"
#include "cube/face_record.h"

namespace ui {

// Empty when a face is missing or no sticker was measured.
cube::ReadingCertainty StickerCertainty(const std::map<cube::EFaceName, cube::Cubface>& faces,
                                        int n);

}  // namespace ui
