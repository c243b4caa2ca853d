/*
 * Pins the colour conversion and the colour distances to known numbers, then to properties that
 * must hold for any input tried: symmetry, zero distance for equal colours and no NaN. The direct
 * RGB conversion is checked first against fixed values and later serves as the reference for the
 * 8-bit lookup, so a failure in both tests points to the direct path.
 */
#include "vision/color_differences.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vision {
namespace {

struct LabCase {
    // Channels run from 0 to 1, not 0 to 255. The tolerance is set per case because the expected
    // values are rounded to two decimals.
    float r, g, b;
    Lab expected;
    float tolerance;
};

TEST(ColorDifferences, Rgb2LabMatchesKnownColours) {
    const LabCase cases[] = {
        {1, 1, 1, {100.0f, 0.0f, 0.0f}, 0.01f},      {0, 0, 0, {0.0f, 0.0f, 0.0f}, 1e-6f},
        {1, 0, 0, {53.24f, 80.09f, 67.20f}, 0.02f},  {0, 0, 1, {32.30f, 79.19f, -107.86f}, 0.02f},
        {0, 1, 0, {87.73f, -86.18f, 83.18f}, 0.05f},
    };
    for (const auto& c : cases) {
        const Lab lab = ColorDifferences::rgb2lab(c.r, c.g, c.b);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(lab[i], c.expected[i], c.tolerance) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorDifferences, GammaHasBothBranches) {
    // 0.04 lies just under the sRGB threshold of 0.04045, so it takes the linear branch; 0.5 takes
    // the power branch: ((0.5 + 0.055) / 1.055)^2.4 is about 0.21404.
    EXPECT_FLOAT_EQ(ColorDifferences::Gamma(0.04f), 0.04f / 12.92f);
    EXPECT_NEAR(ColorDifferences::Gamma(0.5f), 0.21404f, 1e-5);
    EXPECT_FLOAT_EQ(ColorDifferences::Gamma(1.0f), 1.0f);
}

struct DeltaCase {
    double l1, a1, b1, l2, a2, b2, expected;
};

TEST(ColorDifferences, DeltaE00MatchesPublishedPairs) {
    const DeltaCase cases[] = {
        {50, 2.6772, -79.7751, 50, 0, -82.7485, 2.0425},
        {50, 40, 10, 50, 20, -60, 35.1093},  // hue angles more than 180 degrees apart
        {50, -1, 2, 50, 0, 0, 2.3669},       // one colour without chroma
        {50, 2.5, 0, 56, -27, -3, 31.9030},
        {22.7233, 20.0904, -46.694, 23.0331, 14.973, -42.5619, 2.0373},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {90.8027, -2.0831, 1.441, 91.1528, -1.6435, 0.0447, 1.4441},
    };
    for (const auto& c : cases) {
        const double forward = ColorDifferences::delta_E00(c.l1, c.a1, c.b1, c.l2, c.a2, c.b2);
        const double backward = ColorDifferences::delta_E00(c.l2, c.a2, c.b2, c.l1, c.a1, c.b1);
        // The expected values carry four decimals, so 5e-5 is half a unit of the last one. The
        // swapped call has no rounding to allow for and gets a far tighter bound.
        EXPECT_NEAR(forward, c.expected, 5e-5) << c.l1 << "," << c.a1 << "," << c.b1;
        EXPECT_NEAR(backward, forward, 1e-9);
    }
}

TEST(ColorDifferences, DeltaE00IsZeroForEqualColoursAndNeverNaN) {
    // Greys have zero chroma and so no hue, which is where a division by zero could give NaN. The
    // last entry has a chroma that is tiny but not zero. The inner loop tries every ordered pair,
    // 36 in all.
    const double colours[][3] = {
        {0, 0, 0},     {50, 0, 0}, {100, 0, 0}, {53.24, 80.09, 67.2}, {32.3, 79.19, -107.86},
        {50, 0, 1e-12}};
    for (const auto& x : colours) {
        EXPECT_DOUBLE_EQ(ColorDifferences::delta_E00(x[0], x[1], x[2], x[0], x[1], x[2]), 0);
        for (const auto& y : colours)
            EXPECT_FALSE(
                std::isnan(ColorDifferences::delta_E00(x[0], x[1], x[2], y[0], y[1], y[2])));
    }
}

TEST(ColorDifferences, HueAngleAndChroma) {
    // Angles are in degrees and do not go negative: straight down the b axis is 270, not -90.
    // Grey, which has no direction, is defined as 0.
    EXPECT_DOUBLE_EQ(ColorDifferences::SeDiaoJiao(-1, 0), 180);
    EXPECT_DOUBLE_EQ(ColorDifferences::SeDiaoJiao(0, 1), 90);
    EXPECT_DOUBLE_EQ(ColorDifferences::SeDiaoJiao(0, 0), 0);
    EXPECT_DOUBLE_EQ(ColorDifferences::SeDiaoJiao(0, -1), 270);
    EXPECT_DOUBLE_EQ(ColorDifferences::CaiDu(3, -4), 5);
    // The arguments are l1, a1, b1, l2, a2, b2, so the differences are 0, 3 and -4, and the
    // distance is 5.
    EXPECT_DOUBLE_EQ(ColorDifferences::delta_Eab(0, 3, 0, 0, 0, 4), 5);
}

// The looked-up decoding of 8-bit channels gives the direct conversion's colour, both ends and
// both branches of the decoding included.
TEST(ColorDifferences, EightBitLookupMatchesTheDirectConversion) {
    // Steps of 3 still reach 255, which is 85 * 3. Among the green values, 10 / 255 = 0.039 and 11
    // / 255 = 0.043 lie on either side of the decoding threshold.
    for (int r = 0; r < 256; r += 3)
        for (int g : {0, 10, 11, 128, 254, 255})
            for (int b : {0, 7, 200, 255}) {
                const Lab direct = ColorDifferences::rgb2lab(r / 255.0f, g / 255.0f, b / 255.0f);
                const Lab looked_up = ColorDifferences::rgb8_to_lab(static_cast<unsigned char>(r),
                                                                    static_cast<unsigned char>(g),
                                                                    static_cast<unsigned char>(b));
                // ASSERT ends the test at the first mismatch, so a bad table does not report
                // thousands of failures.
                for (int c = 0; c < 3; ++c) ASSERT_NEAR(looked_up[c], direct[c], 1e-4f) << r;
            }
}

}  // namespace
}  // namespace vision
