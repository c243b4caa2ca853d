/*
 * Finds the sticker grid of a cube face in one RGBA frame at one Canny threshold. Edges become
 * contours, and the contours are filtered by shape, size and position, while the cube order is
 * voted from how many neighbours each square has. The steps share their state through members, so
 * their order matters: size limits come from the latest statistics, and the mode changes how
 * neighbours and the boundary are judged. A step that cannot go on throws CubeNotFound. The
 * blurred picture is kept between calls, so further thresholds on the same frame repeat only the
 * edge and contour work.
 */
#include "vision/rubiks_opencv.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <opencv2/imgproc.hpp>

#include "vision/cube_not_found.h"

namespace vision {
namespace {

constexpr double kDarkFrameMean = 65;
constexpr double kBrightening = 50;
constexpr float kMinCandidateArea = 529;  // 23 x 23
constexpr int kDilateIterations = 4;
// The two 16-bit gradient images take 4 bytes per pixel together, so at this limit they hold 64
// MiB.
constexpr size_t kMaxGradientCachePixels = 4096 * 4096;

const cv::Mat& dilate_kernel() {
    static const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(4, 4));
    return kernel;
}

// Compares where the pixels lie and how they are laid out, not their values: a buffer rewritten in
// place still counts as the same frame.
bool same_buffer(const cv::Mat& a, const cv::Mat& b) {
    return a.data == b.data && a.size == b.size && a.type() == b.type() && a.step == b.step;
}

// Tells whether anything was removed, which is what recompute_statistics_if needs to know.
template <class Pred>
bool erase_if(std::vector<CustomContour>& list, Pred pred) {
    const auto before = list.size();
    std::erase_if(list, pred);
    return list.size() != before;
}

}  // namespace

// Clears the results of the last analysis but leaves the prepared pictures, which the next
// threshold on the same frame reuses.
void RubiksOpenCV::reset() {
    img_area = 0;
    canny = 12;
    candidates.clear();
    missing.clear();
    mean_square_area = median_square_area = median_square_width = black_border_width = 0;
    top = right = bottom = left = -1;
    mode = -1;
}

void RubiksOpenCV::prepare(const cv::Mat& frame) {
    if (!prepared_for_.empty() && same_buffer(prepared_for_, frame)) return;
    // Forgotten before the work starts: if an OpenCV call throws halfway, the half-built pictures
    // are not taken for those of a prepared frame.
    prepared_for_.release();
    cv::cvtColor(frame, gray, cv::COLOR_RGB2GRAY);
    if (cv::mean(gray)[0] < kDarkFrameMean) {
        cv::Mat brightened;
        // Adds 50 to each grey value and saturates at 255, so 30 becomes 80 and 220 becomes 255.
        cv::convertScaleAbs(gray, brightened, 1, kBrightening);
        cv::GaussianBlur(brightened, blurred, cv::Size(9, 9), 1);
    } else {
        cv::GaussianBlur(gray, blurred, cv::Size(9, 9), 1);
    }
    // Canny's own aperture-3 derivatives, kept for the next thresholds on this frame (the
    // same edges as Canny of the blurred image); not worth their memory on huge frames.
    blurred_dx.release();
    blurred_dy.release();
    if (frame.total() <= kMaxGradientCachePixels) {
        cv::Sobel(blurred, blurred_dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::Sobel(blurred, blurred_dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    }
    // Set last, once the pictures are complete. The copied header shares the pixels and keeps a
    // reference-counted buffer alive, so a new frame cannot be allocated at the same address and
    // be mistaken for this one.
    prepared_for_ = frame;
}

// Returns true with exactly mode * mode candidates or leaves by an exception; there is no false
// result to test for.
bool RubiksOpenCV::analyze(const cv::Mat& frame, float canny_threshold) {
    reset();
    if (frame.empty() || frame.dims != 2) throw CubeNotFound("empty image");
    if (frame.type() != CV_8UC4) throw CubeNotFound("image is not 8-bit RGBA");
    image = frame;
    canny = canny_threshold;
    img_area = frame.cols * frame.rows;
    prepare(frame);

    cv::Mat edges;
    // No gradients means that the frame was over the cache limit, and Canny derives them itself.
    if (blurred_dx.empty())
        cv::Canny(blurred, edges, canny, 2.0 * canny, 3, true);
    else
        cv::Canny(blurred_dx, blurred_dy, edges, canny, 2.0 * canny, true);
    // Thickening closes small gaps in the sticker outlines. Each pass with the 4 x 4 kernel adds 3
    // pixels, so four passes turn a one-pixel line into 13. The corner anchor makes it grow to one
    // side only, which shifts all the outlines alike.
    cv::dilate(edges, edges, dilate_kernel(), cv::Point(0, 0), kDilateIterations);
    collect_candidates(edges);

    remove_non_square_candidates();
    remove_gigantic_candidates(img_area / 4);
    // The filters below take their limits from these statistics, so this has to come first. A
    // filter that removed something triggers a new computation, and the next one works with limits
    // that fit the remaining squares.
    get_median_square_area();
    recompute_statistics_if(remove_dwarf_candidates(mean_square_area / 2));
    recompute_statistics_if(remove_squares_within_squares());
    recompute_statistics_if(remove_gigantic_candidates(2 * mean_square_area));

    // The first pass is loose because the order is not known yet. Once it has cleared away strays,
    // get_cube_size can vote, and the second pass applies the stricter rule for that order.
    find_cube_boundary(false);
    recompute_statistics_if(remove_contours_outside_cube());
    get_cube_size();
    find_cube_boundary(true);
    recompute_statistics_if(remove_contours_outside_cube());

    // The boundary runs through sticker centres, so it spans mode - 1 steps of one sticker plus
    // one gap. For order 3, a span of 200 and a width of 80 give (200 - 160) / 2 = 20. The mode is
    // at least 2 here, so the divisor is not zero.
    const double steps = mode - 1;
    const double span = std::min(right - left, bottom - top);
    black_border_width = static_cast<int>(std::trunc((span - median_square_width * steps) / steps));

    const int wanted = mode * mode;
    if (!sanity_check_results()) {
        // Positive when squares are missing, negative when there are too many: 7 candidates for
        // order 3 give 2. Zero means that the count is right but the neighbours do not form a
        // grid.
        const int d = wanted - static_cast<int>(candidates.size());
        if (d > 0)
            find_missing_squares(d);
        else if (d < 0)
            remove_outside_contours();
        else
            throw CubeNotFound("we should not be here");
    }
    // Neither repair is assumed to reach the wanted number, so the count is tested again.
    if (static_cast<int>(candidates.size()) != wanted)
        throw CubeNotFound("candidates has " + std::to_string(candidates.size()) + " in mode " +
                           std::to_string(mode) + "x" + std::to_string(mode));
    return true;
}

void RubiksOpenCV::collect_candidates(const cv::Mat& edges) {
    std::vector<std::vector<cv::Point>> outlines;
    // The tree mode returns inner outlines as well as outer ones, so one thickened sticker edge
    // can yield two contours; remove_squares_within_squares settles such pairs later.
    cv::findContours(edges, outlines, cv::RETR_TREE, cv::CHAIN_APPROX_SIMPLE);
    for (size_t i = 0; i < outlines.size(); ++i) {
        const OutlineMeasure m = measure_outline(outlines[i]);
        if (m.area > kMinCandidateArea && m.cx > 0)
            candidates.emplace_back(static_cast<int>(i), std::move(outlines[i]), m);
    }
}

void RubiksOpenCV::recompute_statistics_if(bool changed) {
    if (changed) get_median_square_area();
}

void RubiksOpenCV::get_median_square_area() {
    std::vector<int> areas, widths;
    long long sum = 0;
    for (const auto& c : candidates) {
        if (!c.is_square(-1)) continue;
        areas.push_back(static_cast<int>(std::trunc(c.area)));
        widths.push_back(static_cast<int>(std::trunc(c.width)));
        sum += areas.back();
    }
    if (areas.empty()) {
        mean_square_area = median_square_area = median_square_width = 0;
        throw CubeNotFound("no squares in image");
    }
    // The two lists are sorted separately, so the chosen area and width may come from different
    // contours.
    std::sort(areas.begin(), areas.end());
    std::sort(widths.begin(), widths.end());
    const size_t count = areas.size();
    mean_square_area = static_cast<int>(sum / static_cast<long long>(count));
    // This index lies two thirds up the sorted list, not in the middle: 9 squares give index 6,
    // the seventh smallest. A single square gives 0, and the index stays below the count.
    const size_t at = (2 * count) / 3;
    median_square_area = areas[at];
    median_square_width = widths[at];
}

void RubiksOpenCV::remove_non_square_candidates() {
    erase_if(candidates, [](const CustomContour& c) { return !c.is_square(-1); });
}

bool RubiksOpenCV::remove_gigantic_candidates(int max_area) {
    return erase_if(candidates, [max_area](const CustomContour& c) { return c.area > max_area; });
}

bool RubiksOpenCV::remove_dwarf_candidates(int min_area) {
    return erase_if(candidates, [min_area](const CustomContour& c) { return c.area < min_area; });
}

// Of two contours whose centres are closer than half a sticker width, the smaller one stays; at a
// width of 60 that means closer than 30 pixels. A smaller latecomer takes over the slot of the one
// it replaces.
bool RubiksOpenCV::remove_squares_within_squares() {
    const double near = std::trunc(median_square_width * 0.5);
    std::vector<CustomContour> accepted;
    bool dropped = false;
    for (auto& c : candidates) {
        auto same_place = std::find_if(accepted.begin(), accepted.end(), [&](const auto& a) {
            return std::hypot(double(a.cx) - c.cx, double(a.cy) - c.cy) < near;
        });
        if (same_place == accepted.end()) {
            accepted.push_back(std::move(c));
            continue;
        }
        dropped = true;
        if (same_place->area > c.area) *same_place = std::move(c);
    }
    candidates = std::move(accepted);
    return dropped;
}

// Counts the other contours in line with the target, without the target itself, so a sticker of a
// full 3x3 grid gets 2 for its row and 2 for its column. The tolerance widens once the order is
// known: at a width of 60 it goes from 30 to 42 pixels. A contour close to the target in both
// directions counts in both.
NeighborCounts RubiksOpenCV::get_contour_neighbors(size_t target) const {
    const double f = mode > 0 ? 0.7 : 0.5;
    const double t = std::trunc(f * median_square_width);
    const CustomContour& me = candidates[target];
    NeighborCounts n;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (i == target) continue;
        const CustomContour& c = candidates[i];
        const bool column = std::fabs(double(c.cx) - me.cx) <= t;
        const bool row = std::fabs(double(c.cy) - me.cy) <= t;
        if (!column && !row) continue;
        const bool square = c.is_square(mean_square_area);
        if (column) {
            ++n.column;
            if (square) ++n.square_column;
        }
        if (row) {
            ++n.row;
            if (square) ++n.square_row;
        }
    }
    return n;
}

bool RubiksOpenCV::takes_part_in_boundary(const NeighborCounts& n, bool strict) const {
    if (!strict || (mode != 2 && mode != 3 && mode != 4))
        return n.square_row > 0 || n.square_column > 0;
    if (mode == 4) return n.square_row > 0 && n.square_column > 0;
    if (mode == 2) return n.row > 0 || n.column > 0;
    // For order 3, a contour is left out when it stands alone or sits in a line too long for the
    // cube with nothing across it: 3 others in its row and none in its column is refused, 2 and
    // none is accepted.
    const bool left_out = (n.column == 0 && n.row == 0) || (n.column == 0 && n.row >= mode) ||
                          (n.row == 0 && n.column >= mode);
    return !left_out;
}

void RubiksOpenCV::find_cube_boundary(bool strict) {
    top = right = bottom = left = -1;
    bool any = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!takes_part_in_boundary(get_contour_neighbors(i), strict)) continue;
        const CustomContour& c = candidates[i];
        if (!any) {
            top = bottom = c.cy;
            left = right = c.cx;
            any = true;
            continue;
        }
        top = std::min(top, c.cy);
        bottom = std::max(bottom, c.cy);
        left = std::min(left, c.cx);
        right = std::max(right, c.cx);
    }
    // Catches both the case where no contour took part, which leaves top at -1, and a topmost
    // centre on row 0.
    if (!(top > 0)) throw CubeNotFound("not find the cube boundry");
}

bool RubiksOpenCV::remove_contours_outside_cube() {
    // The limits are sticker centres, so a quarter of a width is allowed beyond them: 15 pixels at
    // a width of 60.
    const float g = static_cast<float>(median_square_width / 4);
    return erase_if(candidates, [&](const CustomContour& c) {
        return c.cy < top - g || c.cy > bottom + g || c.cx < left - g || c.cx > right + g;
    });
}

void RubiksOpenCV::get_cube_size() {
    // Cleared before counting, because get_contour_neighbors uses its narrower tolerance while no
    // mode is set.
    mode = -1;
    std::map<int, int> votes;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!candidates[i].is_square(median_square_area)) continue;
        const NeighborCounts n = get_contour_neighbors(i);
        // Each square votes twice, with the lengths of its row and its column including itself; a
        // clean 3x3 grid casts 18 votes for 3.
        ++votes[n.row + 1];
        ++votes[n.column + 1];
    }
    int winner = -1, most = 0;
    for (const auto& [value, count] : votes)  // ascending, so >= lets the larger value win ties
        if (count >= most) {
            most = count;
            winner = value;
        }
    if (winner == 1) winner = -1;
    if (winner < 2 || winner > 4) throw CubeNotFound("invalid cube size.");
    mode = winner;
}

// The right count is not enough: each candidate must also see mode - 1 others in its row and in
// its column, which a stray standing in for a lost sticker would normally break.
bool RubiksOpenCV::sanity_check_results() const {
    if (static_cast<int>(candidates.size()) != mode * mode) return false;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const NeighborCounts n = get_contour_neighbors(i);
        if (n.row != mode - 1 || n.column != mode - 1) return false;
    }
    return true;
}

void RubiksOpenCV::remove_outside_contours() {
    // All decisions are made before any contour is moved, since the neighbour counts read the
    // whole list and a moved-from entry would distort them.
    std::vector<bool> keep(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        const NeighborCounts n = get_contour_neighbors(i);
        keep[i] = n.square_row > 0 && n.square_column > 0;
    }
    std::vector<CustomContour> kept;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (keep[i]) kept.push_back(std::move(candidates[i]));
    candidates = std::move(kept);
}

}  // namespace vision
