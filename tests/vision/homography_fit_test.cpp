// The least-squares plane map against OpenCV's own fit (calib3d, linked only here) on exact,
// noisy and degenerate point sets.
#include <random>

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>

#include "vision/homography_fit.h"

namespace {

using vision::fit_homography;

// Each point is multiplied as (x, y, 1) and divided by the third component, which is what makes
// perspective visible. With the third truth below, cell (2, 2) gives (414, 234, 0.96) and lands at
// (431.25, 243.75).
std::vector<cv::Point2f> mapped(const cv::Matx33d& h, const std::vector<cv::Point2f>& from) {
    std::vector<cv::Point2f> out;
    for (const auto& p : from) {
        const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
        out.emplace_back(static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2]));
    }
    return out;
}

// Maps are compared by where they send points, in pixels, because a homography's entries are fixed
// only up to a common scale.
double worst_gap(const cv::Matx33d& a, const cv::Matx33d& b, const std::vector<cv::Point2f>& at) {
    const auto pa = mapped(a, at), pb = mapped(b, at);
    double worst = 0;
    for (size_t i = 0; i < at.size(); ++i) worst = std::max(worst, cv::norm(pa[i] - pb[i]));
    return worst;
}

std::vector<cv::Point2f> grid(int n) {
    std::vector<cv::Point2f> cells;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            cells.emplace_back(static_cast<float>(c), static_cast<float>(r));
    return cells;
}

TEST(HomographyFit, RecoversTiltedLatticesAndAgreesWithOpenCvUnderNoise) {
    // A face seen straight, turned 40 degrees, and tilted with a strong perspective.
    const std::vector<cv::Matx33d> truths = {
        {80, 0, 100, 0, 80, 60, 0, 0, 1},
        {61.3, -51.4, 320, 51.4, 61.3, 90, 0, 0, 1},
        {70, 12, 250, -8, 55, 140, 0.04, -0.06, 1},
    };
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.f, 1.5f);
    for (int n : {3, 4}) {
        const auto cells = grid(n);
        for (const auto& truth : truths) {
            const auto exact = fit_homography(cells, mapped(truth, cells));
            ASSERT_TRUE(exact);
            EXPECT_LT(worst_gap(*exact, truth, cells), 1e-3);

            auto seen = mapped(truth, cells);
            // The generator has a fixed seed and runs on through the loops, so each case gets
            // different noise but every run repeats it.
            for (auto& p : seen) p += cv::Point2f(noise(rng), noise(rng));
            const auto ours = fit_homography(cells, seen);
            ASSERT_TRUE(ours);
            const cv::Matx33d theirs(cv::findHomography(cells, seen, 0));
            // The check grid reaches two cells past the fitted ones (0 to 4 for order 3), where
            // small differences between the fits grow. Method 0 is plain least squares over all
            // points.
            EXPECT_LT(worst_gap(*ours, theirs, grid(n + 2)), 0.05) << "order " << n;
        }
    }
}

TEST(HomographyFit, RefusesTooFewDegenerateAndNonFinitePoints) {
    const auto cells = grid(3);
    const auto seen = mapped({50, 0, 10, 0, 50, 10, 0, 0, 1}, cells);
    // Three pairs give six equations for the eight unknowns of a homography.
    EXPECT_FALSE(
        fit_homography({cells.begin(), cells.begin() + 3}, {seen.begin(), seen.begin() + 3}));
    EXPECT_FALSE(fit_homography(cells, {seen.begin(), seen.end() - 1}));
    // Six points pass the count, but being collinear they leave the map undetermined.
    const std::vector<cv::Point2f> line = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    EXPECT_FALSE(fit_homography(line, line));
    // Here the cells are sound and the targets all coincide.
    EXPECT_FALSE(fit_homography(cells, std::vector<cv::Point2f>(cells.size(), {3, 3})));
    auto broken = seen;
    broken[4].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(fit_homography(cells, broken));
}

}  // namespace
