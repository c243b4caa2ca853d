#include "vision/lattice_fit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <opencv2/imgproc.hpp>

#include "vision/cell_boundary.h"
#include "vision/color_differences.h"
#include "vision/homography_fit.h"

namespace vision {
namespace {

constexpr size_t kMaxBlobs = 160;
constexpr size_t kNeighbours = 6;
constexpr double kInitialTolerance = 0.25;  // of a cell, from the nearest lattice point
constexpr double kRefinedTolerance = 0.3;
constexpr int kMaxCells = 4;
constexpr double kDistinctColour = 14;  // CIE76 between colours told apart
constexpr int kUnseenShare = 6;         // up to one in this many neighbour boundaries may be unseen
constexpr double kVisibleHalf = 0.15;   // half side of the middle of a cell that must be seen

using Cell = std::pair<int, int>;  // column, row

// `residual` sums the distance of each kept blob from its lattice point, in cells, and breaks ties
// between equal cell counts.
struct Hypothesis {
    std::map<Cell, cv::Point2f> cells;
    double residual = 0;
};

// The cells of blobs near the lattice points of `to_lattice` (picture -> cell coordinates).
Hypothesis assign(const std::vector<SquareBlob>& blobs, const cv::Matx33d& to_lattice,
                  double tolerance) {
    // Each cell keeps its closest blob, and on equal distance the earlier one. A blob at (1.1,
    // 1.8) rounds to cell (1, 2) with error 0.2, the larger of the two offsets, and passes a
    // tolerance of 0.25.
    Hypothesis h;
    std::map<Cell, double> best;
    for (const auto& b : blobs) {
        const cv::Vec3d q = to_lattice * cv::Vec3d(b.centre.x, b.centre.y, 1);
        // Such a point maps close to infinity and has no usable cell.
        if (std::abs(q[2]) < 1e-9) continue;
        const double u = q[0] / q[2], v = q[1] / q[2];
        const double ru = std::round(u), rv = std::round(v);
        // The origin may be any blob of the face, so cells on both sides of it are allowed; the
        // bound also keeps the casts to int in range.
        if (std::abs(ru) > 2 * kMaxCells || std::abs(rv) > 2 * kMaxCells) continue;
        const double err = std::max(std::abs(u - ru), std::abs(v - rv));
        if (err > tolerance) continue;
        const Cell c{static_cast<int>(ru), static_cast<int>(rv)};
        const auto it = best.find(c);
        if (it != best.end() && it->second <= err) continue;
        best[c] = err;
        h.cells[c] = b.centre;
    }
    for (const auto& [c, e] : best) h.residual += e;
    return h;
}

// The cell count comes first because a hypothesis with few cells can have a tiny residual by
// chance.
bool better(const Hypothesis& a, const Hypothesis& b) {
    if (a.cells.size() != b.cells.size()) return a.cells.size() > b.cells.size();
    return a.residual < b.residual;
}

// Least-squares affine (3 to 5 cells) or homography (6 or more) from cells to the picture.
bool fit(const std::map<Cell, cv::Point2f>& cells, cv::Matx33d& to_picture) {
    // An affine map has six unknowns and each cell gives two equations, so three cells are the
    // least.
    if (cells.size() < 3) return false;
    std::vector<cv::Point2f> from, to;
    for (const auto& [c, p] : cells) {
        from.emplace_back(static_cast<float>(c.first), static_cast<float>(c.second));
        to.push_back(p);
    }
    if (cells.size() >= 6) {
        // If the homography is degenerate, control falls through to the affine fit below.
        if (const auto h = fit_homography(from, to)) {
            to_picture = *h;
            // Callers invert the map, so a nearly singular one counts as a failure.
            return std::abs(cv::determinant(to_picture)) > 1e-9;
        }
    }
    cv::Mat a(static_cast<int>(from.size()), 3, CV_64F), bx(a.rows, 1, CV_64F),
        by(a.rows, 1, CV_64F);
    for (int i = 0; i < a.rows; ++i) {
        a.at<double>(i, 0) = from[static_cast<size_t>(i)].x;
        a.at<double>(i, 1) = from[static_cast<size_t>(i)].y;
        a.at<double>(i, 2) = 1;
        bx.at<double>(i) = to[static_cast<size_t>(i)].x;
        by.at<double>(i) = to[static_cast<size_t>(i)].y;
    }
    cv::Mat sx, sy;
    // Cells in one straight line do not fix an affine map. The SVD still yields a solution, but
    // its determinant is close to zero and the last test rejects it.
    if (!cv::solve(a, bx, sx, cv::DECOMP_SVD) || !cv::solve(a, by, sy, cv::DECOMP_SVD))
        return false;
    to_picture = cv::Matx33d(sx.at<double>(0), sx.at<double>(1), sx.at<double>(2), sy.at<double>(0),
                             sy.at<double>(1), sy.at<double>(2), 0, 0, 1);
    return std::abs(cv::determinant(to_picture)) > 1e-9;
}

// True when a and b are the two shortest vectors spanning their lattice of points: with a
// diagonal neighbour taken for a side, the grid's rows would be sheared.
bool shortest_basis(const cv::Point2f& a, const cv::Point2f& b) {
    const cv::Point2f& shorter = a.dot(a) <= b.dot(b) ? a : b;
    const cv::Point2f& longer = a.dot(a) <= b.dot(b) ? b : a;
    return std::abs(shorter.dot(longer)) <= 0.5f * shorter.dot(shorter);
}

Hypothesis best_hypothesis(const std::vector<SquareBlob>& blobs) {
    Hypothesis best;
    std::vector<std::pair<double, size_t>> near;
    for (size_t i = 0; i < blobs.size(); ++i) {
        const SquareBlob& o = blobs[i];
        near.clear();
        for (size_t j = 0; j < blobs.size(); ++j) {
            if (j == i) continue;
            const double ratio = blobs[j].side / o.side;
            const double d = cv::norm(blobs[j].centre - o.centre);
            if (ratio < 0.6 || ratio > 1.65 || d < 0.85 * o.side || d > 2.0 * o.side) continue;
            near.emplace_back(d, j);
        }
        std::sort(near.begin(), near.end());
        if (near.size() > kNeighbours) near.resize(kNeighbours);
        for (size_t a = 0; a < near.size(); ++a)
            for (size_t b = a + 1; b < near.size(); ++b) {
                const cv::Point2f da = blobs[near[a].second].centre - o.centre;
                const cv::Point2f db = blobs[near[b].second].centre - o.centre;
                if (!shortest_basis(da, db)) continue;
                const double cosine = da.dot(db) / (cv::norm(da) * cv::norm(db));
                if (std::abs(cosine) > 0.6) continue;
                const cv::Matx33d to_picture(da.x, db.x, o.centre.x, da.y, db.y, o.centre.y, 0, 0,
                                             1);
                Hypothesis h = assign(blobs, to_picture.inv(), kInitialTolerance);
                if (better(h, best)) best = std::move(h);
            }
    }
    return best;
}

// Turns cell coordinates so that columns run right and rows down in the picture, from 0.
std::map<Cell, cv::Point2f> upright(const std::map<Cell, cv::Point2f>& cells,
                                    const cv::Matx33d& to_picture) {
    // The basis came from arbitrary neighbours, so its axes may be swapped or reversed. The more
    // horizontal axis becomes the columns, each axis is flipped if it runs left or up, and the
    // smallest index is moved to 0: columns -1 to 1 become 0 to 2. The old map no longer fits the
    // new numbers.
    const cv::Point2f o = lattice_point(to_picture, 0, 0);
    cv::Point2f du = lattice_point(to_picture, 1, 0) - o, dv = lattice_point(to_picture, 0, 1) - o;
    const bool swap = std::abs(du.x) / cv::norm(du) < std::abs(dv.x) / cv::norm(dv);
    if (swap) std::swap(du, dv);
    const int su = du.x < 0 ? -1 : 1, sv = dv.y < 0 ? -1 : 1;
    std::map<Cell, cv::Point2f> out;
    int min_u = 1 << 20, min_v = 1 << 20;
    for (const auto& [c, p] : cells) {
        const int u = su * (swap ? c.second : c.first), v = sv * (swap ? c.first : c.second);
        min_u = std::min(min_u, u);
        min_v = std::min(min_v, v);
    }
    for (const auto& [c, p] : cells) {
        const int u = su * (swap ? c.second : c.first), v = sv * (swap ? c.first : c.second);
        out[{u - min_u, v - min_v}] = p;
    }
    return out;
}

struct Sampler {
    const cv::Mat& v;  // brightest channel
    const cv::Mat& rgba;
    const cv::Matx33d& h;
    // The face's stickers sit in dark plastic: so would a sticker beside them.
    bool dark_gapped = false;

    // Mean and deviation of the patch of half-width `r` cells around (u, v).
    cv::Scalar patch(double u, double w, double r, double& deviation) const {
        return patch_of(v, u, w, r, deviation);
    }

    // The same over any picture of the frame's size (mean per channel, the largest deviation).
    cv::Scalar patch_of(const cv::Mat& img, double u, double w, double r, double& deviation) const {
        std::vector<cv::Point> quad;
        for (const auto& [du, dw] : {std::pair{-r, -r}, {r, -r}, {r, r}, {-r, r}}) {
            const cv::Point2f p = lattice_point(h, u + du, w + dw);
            quad.emplace_back(cvRound(p.x), cvRound(p.y));
        }
        const cv::Rect box = cv::boundingRect(quad) & cv::Rect(0, 0, v.cols, v.rows);
        deviation = 0;
        if (box.area() <= 0) return cv::Scalar(-1);
        cv::Mat mask(box.size(), CV_8U, cv::Scalar(0));
        for (auto& q : quad) q -= box.tl();
        cv::fillConvexPoly(mask, quad, cv::Scalar(255));
        cv::Scalar mean, dev;
        cv::meanStdDev(img(box), mean, dev, mask);
        deviation = std::max({dev[0], dev[1], dev[2]});
        return mean;
    }

    // True when the square of half-width `r` cells around (u, w) lies inside the picture.
    bool inside(double u, double w, double r) const {
        for (const auto& [du, dw] : {std::pair{-r, -r}, {r, -r}, {r, r}, {-r, r}}) {
            const cv::Point2f p = lattice_point(h, u + du, w + dw);
            if (p.x < 0 || p.y < 0 || p.x >= v.cols || p.y >= v.rows) return false;
        }
        return true;
    }

    // The darkest value on the segment between two lattice points.
    double darkest(double u0, double w0, double u1, double w1, int steps = 8) const {
        double low = 255;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const cv::Point2f p = lattice_point(h, u0 + t * (u1 - u0), w0 + t * (w1 - w0));
            const int x = cvRound(p.x), y = cvRound(p.y);
            // Leaving the picture returns the brightest value, so a segment that crosses the
            // border never passes for a dark gap.
            if (x < 0 || y < 0 || x >= v.cols || y >= v.rows) return 255;
            low = std::min<double>(low, v.at<uchar>(y, x));
        }
        return low;
    }

    // The colour of the patch of half-width `r` cells around (u, w), and its deviation.
    Lab colour(double u, double w, double r, double& deviation) const {
        const cv::Scalar m = patch_of(rgba, u, w, r, deviation);
        if (m[0] < 0) return {-1, 0, 0};
        return ColorDifferences::rgb2lab(static_cast<float>(m[0] / 255),
                                         static_cast<float>(m[1] / 255),
                                         static_cast<float>(m[2] / 255));
    }

    // A uniform patch bounded towards (du, dw) and away from it: by dark gaps on all four
    // sides, as around a sticker on black plastic, or (unless the face is dark-gapped) by
    // boundaries of any kind (light gaps, seams, colour edges) on all four sides.
    // `outlined`: a sticker's outline was seen there, so sides beyond the picture are not held
    // against it (three sides must still be seen).
    bool sticker_like(double u, double w, double du, double dw, bool outlined = false) const {
        double deviation = 0;
        const double centre = patch(u, w, 0.22, deviation)[0];
        if (centre < 0) return false;
        if (deviation >= 0.2 * centre + 6) return false;
        double gaps = 0;
        for (const auto& [a, b] : {std::pair{du, dw}, {-du, -dw}, {dw, du}, {-dw, -du}})
            gaps = std::max(gaps, darkest(u + 0.3 * a, w + 0.3 * b, u + 0.75 * a, w + 0.75 * b));
        if (centre > 1.6 * gaps + 12) return true;
        if (dark_gapped) return false;
        int seen = 0;
        for (const auto& [a, b] : {std::pair{du, dw}, {-du, -dw}, {dw, du}, {-dw, -du}}) {
            const CellBoundary side = cell_boundary(rgba, h, u, w, u + a, w + b);
            if (outlined && !side.seen) continue;
            if (!side.present()) return false;
            ++seen;
        }
        return seen >= 3;
    }

    // A uniform patch at (u, w) bounded, by a dark gap or a boundary of any kind, towards each
    // neighbour that lies in the size x size window from cell (u0, w0): a tile of a face whose
    // own outline was not seen. Its sides on the face's outline are not judged.
    bool tile_within(double u, double w, int u0, int w0, int size) const {
        double deviation = 0;
        const double centre = patch(u, w, 0.22, deviation)[0];
        if (centre < 0 || deviation >= 0.2 * centre + 6) return false;
        for (const auto& [a, b] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const double nu = u + a, nw = w + b;
            if (nu < u0 || nw < w0 || nu >= u0 + size || nw >= w0 + size) continue;
            if (centre > 1.6 * darkest(u + 0.3 * a, w + 0.3 * b, u + 0.75 * a, w + 0.75 * b) + 12)
                continue;
            if (!cell_boundary(rgba, h, u, w, nu, nw).present()) return false;
        }
        return true;
    }
};

// A strongly coloured sticker is bright in at least one channel while black plastic is dark in all
// three. The alpha channel is left out because an opaque picture would then be 255 everywhere.
cv::Mat brightest(const cv::Mat& rgba) {
    std::vector<cv::Mat> ch;
    cv::split(rgba, ch);
    return cv::max(cv::max(ch[0], ch[1]), ch[2]);
}

// unseen_cell_doubtful with the picture's brightest channel `v` at hand.
bool unseen_doubtful(const Lattice& lattice, const cv::Mat& v, const cv::Mat& rgba,
                     std::string& where, bool judge_looks, bool near_edge) {
    const Sampler s{v, rgba, lattice.to_picture};
    const int n = lattice.order;
    for (int k = 0; k < n * n; ++k) {
        if (lattice.found.empty() || lattice.found[static_cast<size_t>(k)]) continue;
        if (!s.inside(k % n, k / n, kVisibleHalf)) {
            where = "cell " + std::to_string(k) + " lies beyond the picture";
            return true;
        }
        const bool whole = s.inside(k % n, k / n, 0.75);
        // Near the picture's edge, sides beyond it are not held against the cell.
        if (judge_looks && (whole || near_edge) && !s.sticker_like(k % n, k / n, 1, 0, !whole)) {
            where = "cell " + std::to_string(k) + " is covered or no sticker";
            return true;
        }
    }
    return false;
}

}  // namespace

cv::Point2f lattice_point(const cv::Matx33d& to_picture, double column, double row) {
    const cv::Vec3d q = to_picture * cv::Vec3d(column, row, 1);
    // Keeps points on the horizon of the map from dividing by zero.
    const double z = std::abs(q[2]) < 1e-12 ? 1e-12 : q[2];
    return {static_cast<float>(q[0] / z), static_cast<float>(q[1] / z)};
}

// The centres must come row by row: for order 4, index 6 is column 2, row 1. `order`, `found` and
// `problem` are set after the fit succeeds, so a wrong count or a failed fit returns them at their
// defaults.
Lattice lattice_through(const std::vector<cv::Point2f>& centres, int order) {
    Lattice l;
    if (order < 2 || order > kMaxCells || centres.size() != static_cast<size_t>(order * order))
        return l;
    std::map<Cell, cv::Point2f> cells;
    for (int k = 0; k < order * order; ++k)
        cells[{k % order, k / order}] = centres[static_cast<size_t>(k)];
    if (!fit(cells, l.to_picture)) return l;
    l.order = order;
    l.found.assign(static_cast<size_t>(order * order), true);
    l.problem = FaceProblem::None;
    return l;
}

bool unseen_cell_doubtful(const Lattice& lattice, const cv::Mat& rgba, std::string& where,
                          bool judge_looks, bool near_edge) {
    if (lattice.order == 0 || rgba.empty() ||
        std::all_of(lattice.found.begin(), lattice.found.end(), [](bool f) { return f; }))
        return false;
    return unseen_doubtful(lattice, brightest(rgba), rgba, where, judge_looks, near_edge);
}

bool doubtful_grid(const Lattice& lattice, const cv::Mat& rgba, std::string& where,
                   bool look_beside) {
    if (lattice.order == 0 || rgba.empty()) return false;
    const cv::Mat v = brightest(rgba);
    const Sampler s{v, rgba, lattice.to_picture};
    const int n = lattice.order;
    // A face seen from the front or tilted: its axes of similar length, not far from square.
    const double mid = (n - 1) / 2.0;
    const cv::Point2f o = lattice_point(lattice.to_picture, mid, mid);
    const cv::Point2f du = lattice_point(lattice.to_picture, mid + 1, mid) - o;
    const cv::Point2f dv = lattice_point(lattice.to_picture, mid, mid + 1) - o;
    const double ratio = cv::norm(du) / std::max(1e-9, cv::norm(dv));
    const double cosine = du.dot(dv) / std::max(1e-9, cv::norm(du) * cv::norm(dv));
    if (ratio < 0.55 || ratio > 1.8 || std::abs(cosine) > 0.5) {
        where = "the grid is skewed";
        return true;
    }
    // Between neighbouring cells a boundary: a gap darker than both, a light gap, a seam or a
    // colour edge near the midpoint. A colour change away from the midpoint says the cells are
    // no neighbouring stickers; a few boundaries may be unseen (same-coloured tiles, a soft seam),
    // none on a 2x2 face.
    std::vector<double> centre(static_cast<size_t>(n * n));
    for (int k = 0; k < n * n; ++k) {
        double deviation = 0;
        centre[static_cast<size_t>(k)] = s.patch(k % n, k / n, 0.15, deviation)[0];
    }
    int unseen = 0, pairs = 0, dark = 0;
    int bare = 0;  // pairs with no dark gap, not both outlined or with no boundary between them
    int found_unseen = 0;  // of the pairs without a boundary, those of two cells with blobs
    const auto found = [&lattice](int k) {
        return lattice.found.empty() || lattice.found[static_cast<size_t>(k)];
    };
    const auto split = [&lattice](int k) {
        return !lattice.split.empty() && lattice.split[static_cast<size_t>(k)];
    };
    const auto outlined = [&lattice](int k) {
        const auto at = static_cast<size_t>(k);
        return (lattice.found.empty() || lattice.found[at]) &&
               (lattice.split.empty() || !lattice.split[at]);
    };
    for (int k = 0; k < n * n; ++k) {
        const int col = k % n, row = k / n;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}}) {
            if (col + dc >= n || row + dr >= n) continue;
            ++pairs;
            const int other = (row + dr) * n + col + dc;
            const double lower =
                std::min(centre[static_cast<size_t>(k)], centre[static_cast<size_t>(other)]);
            // Across the gap at three places along it, so that a reflection does not hide it.
            double gap = 255;
            for (const double along : {-0.2, 0.0, 0.2})
                gap = std::min(
                    gap, s.darkest(col + 0.4 * dc + along * dr, row + 0.4 * dr + along * dc,
                                   col + 0.6 * dc + along * dr, row + 0.6 * dr + along * dc, 12));
            if (gap <= 0.8 * lower - 4) {
                ++dark;
                continue;
            }
            const CellBoundary b =
                cell_boundary(rgba, lattice.to_picture, col, row, col + dc, row + dr);
            bare += !b.present() || !outlined(k) || !outlined(other);
            if (b.present()) continue;
            if (b.contradicts()) {
                where = "the colour changes away from the boundary of cells " + std::to_string(k) +
                        " and " + std::to_string(other);
                return true;
            }
            // Two cells cut from one region of a colour (tiles of one colour merged): no
            // boundary is seen between them, and none is asked for.
            if (!split(k) || !split(other)) ++unseen;
            found_unseen += found(k) && found(other);
        }
    }
    // On a face whose stickers nearly all sit in dark plastic, a pair without a dark gap between
    // them is something over the face (a finger), unless both cells were outlined as stickers
    // and a seam or a colour edge lies between them (stickerless tiles touching).
    // (On a 2x2, three of its four pairs: a finger over one sticker hides one of its gaps.)
    const bool dark_gapped = 5 * dark >= 4 * pairs || (n == 2 && dark + 1 >= pairs);
    if (dark_gapped && bare > 0) {
        where = "no dark gap between " + std::to_string(bare) + " of " + std::to_string(pairs) +
                " pairs of neighbouring cells of a dark-gapped face";
        return true;
    }
    // Around such a face runs its dark rim: a border cell that reaches over it, with no dark gap
    // and no boundary outwards, is something laid over the face from outside (a finger).
    for (int k = 0; k < n * n && dark_gapped && look_beside; ++k) {
        const int col = k % n, row = k / n;
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            if ((dc < 0 && col > 0) || (dc > 0 && col < n - 1) || (dr < 0 && row > 0) ||
                (dr > 0 && row < n - 1))
                continue;
            const double rim =
                s.darkest(col + 0.3 * dc, row + 0.3 * dr, col + 0.75 * dc, row + 0.75 * dr, 12);
            if (rim <= 0.8 * centre[static_cast<size_t>(k)] - 4) continue;
            const CellBoundary out =
                cell_boundary(rgba, lattice.to_picture, col, row, col + dc, row + dr);
            if (!out.whole || out.present()) continue;
            where = "cell " + std::to_string(k) + " reaches over the rim of a dark-gapped face";
            return true;
        }
    }
    // Where four cells meet lies a gap or a seam, never a uniform patch of another colour:
    // that is a sticker, and the lattice runs through the stickers' corners.
    for (int row = 0; row + 1 < n; ++row)
        for (int col = 0; col + 1 < n; ++col) {
            double deviation = 0;
            const Lab meet = s.colour(col + 0.5, row + 0.5, 0.18, deviation);
            if (meet[0] < 0 || deviation >= 0.1 * meet[0] + 4) continue;
            bool distinct = true;
            for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                double d = 0;
                distinct = distinct && lab_distance(meet, s.colour(col + dc, row + dr, 0.15, d)) >=
                                           kDistinctColour;
            }
            if (distinct) {
                where = "a sticker where cells " + std::to_string(row * n + col) + " to " +
                        std::to_string((row + 1) * n + col + 1) + " meet";
                return true;
            }
        }
    // On a 2x2, one seam between two tiles whose shapes were found may be too faint to see.
    if (kUnseenShare * unseen > pairs && !(n == 2 && unseen == 1 && found_unseen == 1)) {
        where = "no boundary between " + std::to_string(unseen) + " of " + std::to_string(pairs) +
                " pairs of neighbouring cells";
        return true;
    }
    const Sampler beside{v, rgba, lattice.to_picture, 5 * dark >= 4 * pairs};
    // Beside a grid of the largest order a sticker-like cell can only mean a grid shifted off
    // the face; not so when every cell of the opposite row or column was outlined.
    const auto whole_line = [&](int side) {
        if (n < kMaxCells || lattice.found.empty()) return false;
        for (int k = 0; k < n; ++k) {
            const int col = side == 0 || side == 1 ? k : side == 2 ? n - 1 : 0;
            const int row = side == 2 || side == 3 ? k : side == 0 ? n - 1 : 0;
            if (!lattice.found[static_cast<size_t>(row * n + col)]) return false;
        }
        return true;
    };
    for (int k = 0; k < n && look_beside; ++k) {
        const struct {
            double u, w, du, dw;
            const char* side;
        } ring[] = {{double(k), -1, 0, -1, "above"},
                    {double(k), double(n), 0, 1, "below"},
                    {-1, double(k), -1, 0, "left of"},
                    {double(n), double(k), 1, 0, "right of"}};
        for (int side = 0; side < 4; ++side) {
            const auto& r = ring[side];
            if (!whole_line(side) && beside.sticker_like(r.u, r.w, r.du, r.dw)) {
                where = std::string("a sticker-like cell ") + r.side + " the " + std::to_string(n) +
                        "x" + std::to_string(n) + " grid";
                return true;
            }
        }
    }
    return false;
}

Lattice fit_lattice(const std::vector<SquareBlob>& all, const cv::Mat& rgba) {
    Lattice out;
    std::vector<SquareBlob> blobs = all;
    if (blobs.size() > kMaxBlobs) blobs.resize(kMaxBlobs);  // the largest, as found
    Hypothesis h = best_hypothesis(blobs);
    if (h.cells.size() < 3) {
        out.detail = "no three sticker-like shapes in a lattice";
        return out;
    }
    cv::Matx33d to_picture;
    for (int round = 0; round < 3; ++round) {
        if (!fit(h.cells, to_picture)) break;
        Hypothesis refined = assign(blobs, to_picture.inv(), kRefinedTolerance);
        if (refined.cells.size() < h.cells.size()) break;
        h = std::move(refined);
    }
    if (!fit(h.cells, to_picture)) {
        out.detail = "the lattice cannot be fitted";
        return out;
    }
    // A blob that happens to land on a lattice point away from the others is no sticker.
    std::erase_if(h.cells, [&h](const auto& entry) {
        for (int du = -1; du <= 1; ++du)
            for (int dv = -1; dv <= 1; ++dv)
                if ((du || dv) && h.cells.count({entry.first.first + du, entry.first.second + dv}))
                    return false;
        return true;
    });
    if (!fit(h.cells, to_picture)) {
        out.detail = "the lattice cannot be fitted";
        return out;
    }
    auto cells = upright(h.cells, to_picture);
    if (!fit(cells, to_picture)) {
        out.detail = "the lattice cannot be fitted";
        return out;
    }
    // The order: the largest window of n x n cells that holds all but a few of them, placed
    // where the most cells are seen (then where the unseen ones look most like stickers).
    const cv::Mat v = brightest(rgba);
    int max_u = 0, max_v = 0;
    for (const auto& [c, p] : cells) {
        max_u = std::max(max_u, c.first);
        max_v = std::max(max_v, c.second);
    }
    const Sampler s{v, rgba, to_picture};
    // `bounded`: every unseen cell of the window must lie in the picture and look like a sticker.
    const auto choose = [&](int size, int allowed, bool bounded, Cell& corner) {
        int most = -1, likeness = -1;
        for (int u0 = 1 - size; u0 <= max_u; ++u0)
            for (int v0 = 1 - size; v0 <= max_v; ++v0) {
                int inside = 0;
                for (const auto& [c, p] : cells)
                    inside += c.first >= u0 && c.first < u0 + size && c.second >= v0 &&
                              c.second < v0 + size;
                if (inside < size * size - allowed || inside < most) continue;
                int like = 0;
                for (int du = 0; du < size && inside < size * size; ++du)
                    for (int dv = 0; dv < size; ++dv)
                        if (!cells.count({u0 + du, v0 + dv}))
                            like += bounded ? s.inside(u0 + du, v0 + dv, kVisibleHalf) &&
                                                  s.tile_within(u0 + du, v0 + dv, u0, v0, size)
                                            : s.sticker_like(u0 + du, v0 + dv, 1, 0);
                if (bounded && like < size * size - inside) continue;
                if (inside == most && like <= likeness) continue;
                most = inside;
                likeness = like;
                corner = {u0, v0};
            }
        return most >= 0;
    };
    // Cells left out in a row along one side of the window: more of the face, perhaps. Four
    // stickers are the likeliest part of a larger face to be seen alone: beside a 2x2 window one
    // shape bounded like a sticker is enough to doubt it.
    const auto shapes_beside = [&](int size, const Cell& corner) {
        int side_count[4] = {0, 0, 0, 0};
        int stickers_beside = 0;  // of them, shapes bounded like stickers
        for (const auto& [c, p] : cells) {
            const int u = c.first - corner.first, w = c.second - corner.second;
            const bool across = u >= 0 && u < size, down = w >= 0 && w < size;
            int side = -1;
            if (across && (w == -1 || w == size))
                side = w < 0 ? 0 : 1;
            else if (down && (u == -1 || u == size))
                side = u < 0 ? 2 : 3;
            if (side < 0) continue;
            ++side_count[side];
            const double du = side == 2 ? -1 : side == 3 ? 1 : 0;
            const double dw = side == 0 ? -1 : side == 1 ? 1 : 0;
            if (size == 2) stickers_beside += s.sticker_like(c.first, c.second, du, dw, true);
        }
        // As in doubtful_grid: beside a full line of outlined cells at the largest order, no
        // shift of the window explains more.
        for (int side = 0; side < 4 && size == kMaxCells; ++side) {
            int line = 0;
            for (int k = 0; k < size; ++k) {
                const int u = side < 2 ? k : side == 2 ? size - 1 : 0;
                const int w = side >= 2 ? k : side == 0 ? size - 1 : 0;
                line += cells.count({corner.first + u, corner.second + w}) > 0;
            }
            if (line == size) side_count[side] = 0;
        }
        const int beside = *std::max_element(side_count, side_count + 4);
        return beside >= 2 || (size == 2 && stickers_beside > 0) ? std::max(beside, 1) : 0;
    };
    int n = 0;
    Cell corner{0, 0};
    for (int size = kMaxCells; size >= 2 && n == 0; --size)
        if (choose(size, size == 2 ? 1 : size == 3 ? 2 : 4, false, corner)) n = size;
    int beside = n == 0 ? 0 : shapes_beside(n, corner);
    bool tiles = false;  // the window's unseen cells were judged as tiles (tile_within)
    if (n == 0 || beside > 0) {
        // A larger face whose stickers were not all outlined (white on white plastic, tiles of
        // one colour touching): a larger window whose unseen cells all look like stickers.
        Cell larger{0, 0};
        for (int size = kMaxCells; size > std::max(n, 2); --size)
            if (choose(size, size == 3 ? 4 : 7, true, larger) && shapes_beside(size, larger) == 0) {
                n = size;
                corner = larger;
                beside = 0;
                tiles = true;
                break;
            }
    }
    if (n == 0) {
        out.problem = FaceProblem::DoubtfulOrder;
        out.detail = std::to_string(cells.size()) + " cells fill no 2x2 to 4x4 window";
        return out;
    }
    if (beside > 0) {
        out.problem = FaceProblem::DoubtfulOrder;
        out.detail = std::to_string(beside) + kShapesBeside + std::to_string(n) + "x" +
                     std::to_string(n) + " lattice";
        out.refused_order = n;
        out.refused_by = out.detail;
        out.to_picture = to_picture * cv::Matx33d(1, 0, corner.first, 0, 1, corner.second, 0, 0, 1);
        return out;
    }
    {
        std::map<Cell, cv::Point2f> window;
        for (const auto& [c, p] : cells) {
            const int u = c.first - corner.first, w = c.second - corner.second;
            if (u >= 0 && u < n && w >= 0 && w < n) window[{u, w}] = p;
        }
        cells = std::move(window);
        if (!fit(cells, to_picture)) {
            out.detail = "the lattice cannot be fitted";
            return out;
        }
    }
    out.order = n;
    out.to_picture = to_picture;
    out.found.assign(static_cast<size_t>(n * n), false);
    out.split.assign(static_cast<size_t>(n * n), false);
    for (const auto& [c, p] : cells) {
        const auto at = static_cast<size_t>(c.second * n + c.first);
        const auto centre = p;  // a structured binding cannot be captured by every compiler
        out.found[at] = true;
        out.split[at] = std::any_of(blobs.begin(), blobs.end(), [&centre](const SquareBlob& b) {
            return b.split && b.centre == centre;
        });
    }
    std::string where;
    if (tiles) {
        const Sampler sampler{v, rgba, to_picture};
        for (int k = 0; k < n * n; ++k)
            if (!out.found[static_cast<size_t>(k)] && !sampler.tile_within(k % n, k / n, 0, 0, n))
                where = "cell " + std::to_string(k) + " is covered or no sticker";
    }
    if (!where.empty() || unseen_doubtful(out, v, rgba, where, !tiles, n == 2) ||
        doubtful_grid(out, rgba, where)) {
        out.refused_order = n;
        out.refused_by = where;
        out.order = 0;
        out.found.clear();
        out.split.clear();
        out.problem = FaceProblem::DoubtfulOrder;
        out.detail = where;
        return out;
    }
    out.problem = FaceProblem::None;
    out.detail = std::to_string(cells.size()) + " of " + std::to_string(n * n) + " cells seen";
    return out;
}

}  // namespace vision
