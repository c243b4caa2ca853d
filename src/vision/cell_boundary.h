#pragma once
// What lies between two neighbouring cells of a lattice, read from the colour profile along the
// segment between their centres: a boundary (a dark or light gap, a seam or a colour edge) near
// the midpoint, as between two stickers or tiles, or none, as inside one sticker.
#include <opencv2/core.hpp>

namespace vision {

struct CellBoundary {
    bool seen = false;     // the profile up to past the midpoint lies inside the picture
    bool whole = false;    // all of it does
    double edge = 0;       // strongest colour change near the midpoint, CIE76 per step
    double elsewhere = 0;  // strongest colour change inside the calmer of the two cells
    double step = 0;       // colour difference of the two cells' inner parts, CIE76
    // A boundary near the midpoint, standing out of the cells' own noise and texture.
    bool present() const;
    // Two cells of different colour with no boundary near the midpoint: the colour changes
    // elsewhere, so the cells are no neighbouring stickers.
    bool contradicts() const;
};

// `rgba`: 8-bit RGBA; `to_picture`: cell coordinates to its pixels; from cell (u0, v0) to
// (u1, v1).
CellBoundary cell_boundary(const cv::Mat& rgba, const cv::Matx33d& to_picture, double u0, double v0,
                           double u1, double v1);

}  // namespace vision
