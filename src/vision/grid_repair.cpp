// Filling in the stickers the edge image did not show: grid cells of the real candidates and
// a synthetic 10 x 10 square at the estimated centre of every empty cell.
#include <algorithm>
#include <cmath>
#include <set>

#include "vision/cube_not_found.h"
#include "vision/rubiks_opencv.h"

namespace vision {
namespace {

// Index of a coordinate `offset` from the grid's first centre, for a grid `extent` long whose
// cells are `pitch` apart. A step from a zero count, a zero pitch or a zero extent is infinite
// and gives index 0.
int grid_index(double offset, double extent, double pitch, int mode) {
    if (!(pitch > 0) || !(extent > 0)) return 0;
    const double cells = std::min(std::nearbyint(extent / pitch), static_cast<double>(mode));
    if (!(cells > 0)) return 0;
    const double index = std::nearbyint(offset / (extent / cells));
    if (index >= mode) return mode - 1;
    if (!(index > -mode)) return -mode;  // outside every cell, and far from int overflow
    return static_cast<int>(index);
}

std::string cell_key(int col, int row) {
    return std::to_string(col) + "_" + std::to_string(row);
}

}  // namespace

void RubiksOpenCV::set_contour_row_col_index(CustomContour& c) const {
    const double w = median_square_width;
    const double pitch = w + black_border_width;
    c.row_index = grid_index(double(c.cy) - top, double(bottom) - top + w, pitch, mode);
    c.col_index = grid_index(double(c.cx) - left, double(right) - left + w, pitch, mode);
}

cv::Point RubiksOpenCV::get_mean_row_col_for_index(int col, int row) const {
    const int step = median_square_width + black_border_width;
    // Mean centre of the candidates in line `want` (or the next line over, shifted by a step).
    auto estimate = [&](int want, bool by_col, const char* message) {
        for (int delta : {0, -1, 1}) {
            double sum = 0;
            int count = 0;
            for (const auto& c : candidates) {
                if ((by_col ? c.col_index : c.row_index) != want + delta) continue;
                sum += by_col ? c.cx : c.cy;
                ++count;
            }
            if (count > 0) return static_cast<int>(std::trunc(sum / count)) - delta * step;
        }
        throw CubeNotFound(message);
    };
    const int x = estimate(col, true, "candiates_X cannot be zero");
    const int y = estimate(row, false, "candiates_Y cannot be zero");
    return {x, y};
}

void RubiksOpenCV::find_missing_squares(int count) {
    std::set<std::string> filled;
    for (auto& c : candidates) {
        set_contour_row_col_index(c);
        const std::string key = cell_key(c.col_index, c.row_index);
        if (!filled.insert(key).second) throw CubeNotFound("duplicated contour " + key);
    }
    std::vector<cv::Point> empty_cells;
    for (int col = 0; col < mode; ++col)
        for (int row = 0; row < mode; ++row)
            if (!filled.count(cell_key(col, row))) empty_cells.emplace_back(col, row);
    if (static_cast<int>(empty_cells.size()) != count) throw CubeNotFound("missing contour count");

    std::vector<CustomContour> added;
    for (const auto& cell : empty_cells) {
        const cv::Point p = get_mean_row_col_for_index(cell.x, cell.y);
        added.emplace_back(
            -1,
            std::vector<cv::Point>{
                {p.x - 5, p.y - 5}, {p.x + 5, p.y - 5}, {p.x + 5, p.y + 5}, {p.x - 5, p.y + 5}});
        added.back().col_index = cell.x;
        added.back().row_index = cell.y;
    }
    missing = added;
    candidates.insert(candidates.end(), added.begin(), added.end());
}

}  // namespace vision
