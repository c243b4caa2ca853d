#pragma once
// One closed outline of the edge image and the square test that decides whether it can be a
// sticker.
#include <limits>
#include <vector>

#include <opencv2/core.hpp>

namespace vision {

// Area and centre of mass of an outline, computed before anything more costly.
struct OutlineMeasure {
    float area = 0;
    float cx = 0, cy = 0;
};

// Centre value of an outline without area.
inline constexpr float kNoCentre = std::numeric_limits<float>::lowest();

OutlineMeasure measure_outline(const std::vector<cv::Point>& outline);

float pixel_distance(cv::Point2f p, cv::Point2f q);

// Angle at `v` between v->p and v->q in whole degrees (truncated); a side shorter than 1e-5
// counts as the zero vector, so a degenerate side gives 90.
int get_angle(cv::Point2f p, cv::Point2f q, cv::Point2f v);

// The four corners labelled by the nearest corner of their bounding box: a top-left,
// b top-right, c bottom-left, d bottom-right. Ties keep the earlier point; one point may get
// two labels.
struct Corners {
    cv::Point2f a, b, c, d;
};
Corners sort_corners(const std::vector<cv::Point2f>& quad);

class CustomContour {
  public:
    CustomContour(int index, std::vector<cv::Point> contour);
    // For an outline whose area and centre are known already.
    CustomContour(int index, std::vector<cv::Point> contour, const OutlineMeasure& measure);

    // Square shape (four corners, side ratio, right angles, tilt) and, when target_area > 0,
    // an area within [0.5, 1.5] of target_area / area.
    bool is_square(int target_area) const;

    std::vector<cv::Point> contour;
    std::vector<cv::Point2f> approx;
    int index = 0;
    float area = 0;
    float cx = kNoCentre, cy = kNoCentre;
    float width = 0, height = 0;  // longer top/bottom and left/right side; 0 unless 4 corners
    int row_index = 0, col_index = 0;

  private:
    void approximate_and_test_shape();
    bool square_shape_ = false;  // the area-independent part of is_square
};

}  // namespace vision
