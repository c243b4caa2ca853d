/*
 * Computes a 3x3 plane map in two stages. The input is checked first, then direct_fit gets a
 * closed-form answer from a singular value decomposition on normalised points, and refine improves
 * that answer on the squared distances in target coordinates. The linear stage minimises an
 * algebraic error and not those distances, so it serves as the starting point for the second. Both
 * stages keep the bottom right entry at 1, which leaves eight unknowns.
 */
#include "vision/homography_fit.h"

#include <cmath>

namespace vision {
namespace {

constexpr int kRefineSteps = 10;

// Moves the points' centroid to the origin and their mean distance to sqrt(2).
cv::Matx33d normaliser(const std::vector<cv::Point2f>& points) {
    // Normalising keeps large coordinates and the constant 1 at similar size in the linear system.
    // The corners (0,0), (2,0), (2,2) and (0,2) have centre (1,1) and mean distance sqrt(2), so s
    // is 1. Points that all coincide have no spread, and s stays 1 to avoid a division by zero.
    cv::Point2d centre(0, 0);
    for (const auto& p : points) centre += cv::Point2d(p);
    centre *= 1.0 / static_cast<double>(points.size());
    double spread = 0;
    for (const auto& p : points) spread += cv::norm(cv::Point2d(p) - centre);
    spread /= static_cast<double>(points.size());
    const double s = spread > 1e-12 ? std::sqrt(2.0) / spread : 1.0;
    return {s, 0, -s * centre.x, 0, s, -s * centre.y, 0, 0, 1};
}

cv::Point2d apply(const cv::Matx33d& h, const cv::Point2f& p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {q[0] / q[2], q[1] / q[2]};
}

double squared_error(const cv::Matx33d& h, const std::vector<cv::Point2f>& from,
                     const std::vector<cv::Point2f>& to) {
    double sum = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const cv::Point2d d = apply(h, from[i]) - cv::Point2d(to[i]);
        sum += d.dot(d);
    }
    return sum;
}

std::optional<cv::Matx33d> direct_fit(const std::vector<cv::Point2f>& from,
                                      const std::vector<cv::Point2f>& to) {
    const cv::Matx33d tf = normaliser(from), tt = normaliser(to);
    cv::Mat a(static_cast<int>(2 * from.size()), 9, CV_64F, cv::Scalar(0));
    for (size_t i = 0; i < from.size(); ++i) {
        const cv::Vec3d f = tf * cv::Vec3d(from[i].x, from[i].y, 1);
        const cv::Vec3d t = tt * cv::Vec3d(to[i].x, to[i].y, 1);
        double* r = a.ptr<double>(static_cast<int>(2 * i));
        double* s = a.ptr<double>(static_cast<int>(2 * i + 1));
        // Multiplying the projection equation by its denominator makes it linear in the nine
        // entries, with one row for x and one for y.
        r[0] = -f[0], r[1] = -f[1], r[2] = -1, r[6] = t[0] * f[0], r[7] = t[0] * f[1], r[8] = t[0];
        s[3] = -f[0], s[4] = -f[1], s[5] = -1, s[6] = t[1] * f[0], s[7] = t[1] * f[1], s[8] = t[1];
    }
    cv::Mat w, u, vt;
    // Four pairs give an 8 x 9 matrix, whose reduced vt would lack the ninth row that is read
    // below as the solution.
    cv::SVD::compute(a, w, u, vt, cv::SVD::FULL_UV);
    // A second vanishing singular value: the points fix no single map.
    if (w.rows < 8 || w.at<double>(7) <= 1e-9 * w.at<double>(0)) return std::nullopt;
    cv::Matx33d hn;
    for (int k = 0; k < 9; ++k) hn.val[k] = vt.at<double>(8, k);
    // The solution maps normalised points to normalised points, so both scalings have to be
    // undone.
    cv::Matx33d h = tt.inv() * hn * tf;
    if (std::abs(h(2, 2)) < 1e-12) return std::nullopt;
    return h * (1.0 / h(2, 2));
}

// Gauss-Newton steps on the eight free entries while they lower the reprojection error.
cv::Matx33d refine(cv::Matx33d h, const std::vector<cv::Point2f>& from,
                   const std::vector<cv::Point2f>& to) {
    double error = squared_error(h, from, to);
    for (int step = 0; step < kRefineSteps && error > 1e-18; ++step) {
        cv::Matx<double, 8, 8> jtj = cv::Matx<double, 8, 8>::zeros();
        cv::Matx<double, 8, 1> jtr = cv::Matx<double, 8, 1>::zeros();
        for (size_t i = 0; i < from.size(); ++i) {
            const double x = from[i].x, y = from[i].y;
            // The constant 1 stands for h(2,2), so h must arrive already divided by that entry.
            const double w = h(2, 0) * x + h(2, 1) * y + 1;
            if (std::abs(w) < 1e-12) return h;
            const cv::Point2d p = apply(h, from[i]);
            const double ru = p.x - to[i].x, rv = p.y - to[i].y;
            const cv::Matx<double, 8, 1> ju(x / w, y / w, 1 / w, 0, 0, 0, -p.x * x / w,
                                            -p.x * y / w);
            const cv::Matx<double, 8, 1> jv(0, 0, 0, x / w, y / w, 1 / w, -p.y * x / w,
                                            -p.y * y / w);
            jtj += ju * ju.t() + jv * jv.t();
            jtr += ju * ru + jv * rv;
        }
        cv::Matx<double, 8, 1> delta;
        if (!cv::solve(jtj, -jtr, delta, cv::DECOMP_SVD)) return h;
        cv::Matx33d next = h;
        // The entries are stored row by row, so stopping at index 7 leaves h(2,2) at 1.
        for (int k = 0; k < 8; ++k) next.val[k] += delta(k);
        const double next_error = squared_error(next, from, to);
        // Written as a negation so that a NaN error also ends the loop with the last good h.
        if (!(next_error < error)) break;
        h = next;
        error = next_error;
    }
    return h;
}

}  // namespace

std::optional<cv::Matx33d> fit_homography(const std::vector<cv::Point2f>& from,
                                          const std::vector<cv::Point2f>& to) {
    if (from.size() < 4 || from.size() != to.size()) return std::nullopt;
    for (size_t i = 0; i < from.size(); ++i)
        if (!std::isfinite(from[i].x) || !std::isfinite(from[i].y) || !std::isfinite(to[i].x) ||
            !std::isfinite(to[i].y))
            return std::nullopt;
    const auto h = direct_fit(from, to);
    if (!h) return std::nullopt;
    return refine(*h, from, to);
}

}  // namespace vision
