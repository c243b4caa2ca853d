#pragma once
// A face's stickers measured under coloured or dim light: the channel gains that bring them
// nearest to real sticker colours, and the face read again through those gains when the
// colours as measured are implausible for stickers.
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"

namespace vision {

struct LightEstimate {
    cv::Vec3f gains{1, 1, 1};   // per channel (r, g, b), applied to the measured 0..255 values
    float fit_as_measured = 0;  // mean distance of the measured colours to sticker colours
    float fit_corrected = 0;    // the same through `gains`
    bool implausible = false;   // the measured colours fit no sticker colours well
};

// The gains that best explain the stickers' measured colours (r, g, b) as sticker colours.
LightEstimate estimate_light(const std::vector<cube::Cublet>& stickers);

// Reclassifies the stickers through the estimated gains when their measured colours are
// implausible and the gains explain them clearly better; the measured r, g, b stay. Returns
// true when letters were reclassified.
bool reread_under_light(std::vector<cube::Cublet>& stickers);

}  // namespace vision
