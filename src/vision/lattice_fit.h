#pragma once
// The second grid finder: a lattice (a homography from cell coordinates to the picture)
// fitted to the sticker-like blobs, robust to missing or occluded stickers. The order is the
// lattice's extent; a face whose extent is doubtful (a sticker-like cell just outside it, more
// than four cells, too many cells unseen) is no face.
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/face_problem.h"
#include "vision/square_blobs.h"

namespace vision {

struct Lattice {
    int order = 0;            // 2, 3 or 4; 0 when no face
    cv::Matx33d to_picture;   // cell (column, row), centres at 0..order-1 -> working pixels
    std::vector<bool> found;  // per cell in reading order: a blob was seen there
    std::vector<bool> split;  // per cell: its blob was one cell of a longer outline
    FaceProblem problem = FaceProblem::NoGrid;
    std::string detail;  // internal detail for the log
    // When a window of cells was found but refused: its order (to_picture holds its grid), and
    // the check that refused it.
    int refused_order = 0;
    std::string refused_by;
};

// How a refusal for shapes beside the window begins (after the count): the face may be larger
// than the cells outlined.
inline constexpr const char* kShapesBeside = " sticker-like shapes beside the ";

// `rgba` (working size) is used to look at cells where no blob was seen.
Lattice fit_lattice(const std::vector<SquareBlob>& blobs, const cv::Mat& rgba);

// The lattice through given cell centres in reading order (order x order of them).
Lattice lattice_through(const std::vector<cv::Point2f>& centres, int order);

// Where lattice coordinates land in the picture.
cv::Point2f lattice_point(const cv::Matx33d& to_picture, double column, double row);

// True when a cell where no sticker was outlined (per `lattice.found`) lies beyond the picture,
// or (`judge_looks`) lies inside it and does not look like a sticker: a finger or a shadow
// reaching over the face. A cell near the picture's edge is judged only with `near_edge`, by its
// sides inside the picture.
bool unseen_cell_doubtful(const Lattice& lattice, const cv::Mat& rgba, std::string& where,
                          bool judge_looks = true, bool near_edge = false);

// True when the grid leaves sticker-like regions unexplained: no boundary between two
// neighbouring cells (on a dark-gapped face: no dark gap between two cells that were not both
// outlined on their own, per `lattice.found` and `lattice.split`, or without a seam between
// them), a cell just outside the lattice that looks like a sticker of the face (a uniform patch
// brighter than the dark gaps on both its sides), or a border cell of a dark-gapped face that
// reaches over its rim (a finger); `where` says which. `look_beside` false: nothing outside the
// lattice is looked at.
bool doubtful_grid(const Lattice& lattice, const cv::Mat& rgba, std::string& where,
                   bool look_beside = true);

}  // namespace vision
