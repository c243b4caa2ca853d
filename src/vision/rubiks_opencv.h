#pragma once
// The analyser of one camera frame: finds the N x N sticker grid of the face shown and reads
// the sticker colours into a face record.
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/custom_contour.h"

namespace vision {

// Neighbours of a candidate: level with it (row) or above/below it (column), all and square.
struct NeighborCounts {
    int row = 0, square_row = 0;
    int column = 0, square_column = 0;
};

class RubiksOpenCV {
  public:
    // Finds the grid in an 8-bit RGBA frame with the given edge threshold; true on success,
    // CubeNotFound otherwise. The analyser belongs to one frame: the grey, brightened and
    // blurred image is kept and reused while the same pixel buffer is passed again.
    bool analyze(const cv::Mat& frame, float canny_threshold);

    // analyze, then analyze_color and the hue correction. Returns the order (2, 3 or 4) or 0
    // when no face was found; `failure` then tells why and `face` has no stickers.
    int analyze_cube(const cv::Mat& img, cube::Cubface& face, float canny_threshold);

    // Measures and classifies the candidates of a successful analyze, in reading order.
    void analyze_color(cube::Cubface& face) const;

    // Sorted by cy, then each run of `mode` entries sorted by cx. Expects mode * mode entries.
    static std::vector<CustomContour> sort_by_row_col(std::vector<CustomContour> contours,
                                                      int mode);

    // Neighbour counts of candidates[target] among the other candidates.
    NeighborCounts get_contour_neighbors(size_t target) const;

    cv::Mat image;  // the frame, RGBA
    cv::Mat gray;
    int img_area = 0;
    float canny = 12;
    std::vector<CustomContour> candidates;
    std::vector<CustomContour> missing;  // synthetic squares for unseen stickers
    int mean_square_area = 0;
    int median_square_area = 0;
    int median_square_width = 0;
    int black_border_width = 0;
    float top = -1, right = -1, bottom = -1, left = -1;
    int mode = -1;
    std::string failure;  // message of the last failed analyze_cube, empty otherwise

  private:
    void reset();
    void prepare(const cv::Mat& frame);
    void collect_candidates(const cv::Mat& edges);

    void get_median_square_area();
    void remove_non_square_candidates();
    bool remove_gigantic_candidates(int max_area);
    bool remove_dwarf_candidates(int min_area);
    bool remove_squares_within_squares();
    void find_cube_boundary(bool strict);
    bool takes_part_in_boundary(const NeighborCounts& n, bool strict) const;
    bool remove_contours_outside_cube();
    void get_cube_size();
    bool sanity_check_results() const;
    void remove_outside_contours();
    void find_missing_squares(int count);
    void set_contour_row_col_index(CustomContour& c) const;
    cv::Point get_mean_row_col_for_index(int col, int row) const;
    void recompute_statistics_if(bool changed);

    // The threshold-independent preprocessing of the current frame.
    cv::Mat prepared_for_;  // header of the frame `blurred` was made from
    cv::Mat blurred;
    cv::Mat blurred_dx, blurred_dy;  // its Sobel derivatives, as Canny with aperture 3 makes them
};

}  // namespace vision
