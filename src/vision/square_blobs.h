#pragma once
// Sticker-like regions of a frame for the lattice finder: closed outlines of the brightest
// channel's edges (or, as a second source, of the Lab channels' edges) at a few thresholds, kept
// when they are convex, compact and of a size relative to the frame.
#include <vector>

#include <opencv2/core.hpp>

namespace vision {

struct SquareBlob {
    cv::Point2f centre;
    float side = 0;      // square root of the area
    bool split = false;  // one cell of a longer outline (touching tiles, or a finger)
};

struct BlobSearch {
    std::vector<SquareBlob> blobs;
    int too_small = 0;      // compact outlines below the smallest sticker size
    double brightness = 0;  // mean of the brightest channel, 0..255
};

// `rgba`: 8-bit RGBA at working size.
BlobSearch find_square_blobs(const cv::Mat& rgba);

// One blob per place: of blobs whose centres are closer than a third of their side, the
// largest stays.
void merge_duplicates(std::vector<SquareBlob>& blobs);

// Adds the blobs found from colour: outlines of the edges of lightness and of both colour axes
// in Lab, so that tiles of equal brightness and pastel tiles beside white plastic are outlined;
// a rectangle of two or three touching cells gives a blob per cell.
void add_colour_blobs(const cv::Mat& rgba, BlobSearch& search);

}  // namespace vision
