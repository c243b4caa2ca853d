#pragma once
// How the cells of a read face look inside: a sticker is one colour from edge to edge, a finger
// over part of a cell or the cell's edge mixes colours, and a reflection puts a bright, colourless
// spot on a coloured sticker.
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"

namespace vision {

struct CellLook {
    float mixed = 0;  // share of the cell's samples far from its median colour
    float glare = 0;  // share of bright, colourless samples on a coloured cell
};

// The look of each sticker's sample square (centre x, y and half side `half`, in the pixels of
// `frame`: 8-bit, channels R, G, B first). An empty result for a frame of another type.
std::vector<CellLook> cell_looks(const cv::Mat& frame, const std::vector<cube::Cublet>& stickers,
                                 float half);

// The half side of the sample square of stickers in reading order (order x order): 0.28 of the
// median distance between row neighbours; 0 when there are none.
float sample_half_of(const std::vector<cube::Cublet>& stickers);

// The first cell that shows no single sticker colour (mixed colours or a reflection), or -1. The
// centre of an odd face may carry a logo and is not judged.
int odd_cell(const std::vector<CellLook>& looks);

}  // namespace vision
