/*
 * Turns sRGB colours into L*a*b* and measures how far apart two such colours are. Both conversions
 * decode the channels to linear light and then share one matrix and white point, so their results
 * are comparable. The CIEDE2000 difference corrects a for low chroma first, and takes chroma and
 * hue from the corrected values. No state is kept beyond a constant decoding table.
 */
#include "vision/color_differences.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

float lab_f(float t) {
    // The linear branch meets the cube root at the threshold (both about 0.207) and keeps negative
    // input away from pow.
    return t > 0.008856f ? std::pow(t, 0.33333334f) : 7.787f * t + 0.137931f;
}

Lab lab_of_linear(float r, float g, float b) {
    // Dividing x and z by the white point makes equal channels give x, y and z nearly equal, so
    // greys get a and b near 0.
    const float x = (0.412453f * r + 0.35758f * g + 0.180423f * b) / 0.95047f;
    const float y = 0.212671f * r + 0.71516f * g + 0.072169f * b;
    const float z = (0.019334f * r + 0.119193f * g + 0.950227f * b) / 1.08883f;
    const float fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
    const float lightness = y > 0.008856f ? 116.0f * fy - 16.0f : 903.3f * y;
    return {lightness, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// sqrt(c^7 / (c^7 + 25^7)), the chroma weight shared by G and the rotation term.
double chroma_weight(double c) {
    const double c7 = std::pow(c, 7.0);
    return std::sqrt(c7 / (c7 + 6103515625.0));
}

}  // namespace

float ColorDifferences::Gamma(float x) {
    return x > 0.04045f ? std::pow((x + 0.055f) / 1.055f, 2.4f) : x / 12.92f;
}

Lab ColorDifferences::rgb2lab(float var_R, float var_G, float var_B) {
    return lab_of_linear(Gamma(var_R), Gamma(var_G), Gamma(var_B));
}

Lab ColorDifferences::rgb8_to_lab(unsigned char r, unsigned char g, unsigned char b) {
    // Filled once, on the first call; an unsigned char index cannot leave the 256 entries.
    static const std::array<float, 256> decoded = [] {
        std::array<float, 256> out{};
        for (size_t v = 0; v < out.size(); ++v) out[v] = Gamma(static_cast<float>(v) / 255.0f);
        return out;
    }();
    return lab_of_linear(decoded[r], decoded[g], decoded[b]);
}

double ColorDifferences::CaiDu(double a, double b) {
    return std::sqrt(a * a + b * b);
}

double ColorDifferences::SeDiaoJiao(double a, double b) {
    if (a == 0 && b == 0) return 0;
    double h = std::atan2(b, a) * 180.0 / kPi;
    if (h < 0) h += 360.0;
    return h;
}

double ColorDifferences::delta_E00(double L1, double a1, double b1, double L2, double a2, double b2,
                                   double kL) {
    const double c_bar = (CaiDu(a1, b1) + CaiDu(a2, b2)) / 2.0;
    // Near grey g approaches 0.5 and stretches a by up to half; at high chroma it fades to 0.
    const double g = 0.5 * (1.0 - chroma_weight(c_bar));
    const double ap1 = (1.0 + g) * a1, ap2 = (1.0 + g) * a2;
    const double cp1 = CaiDu(ap1, b1), cp2 = CaiDu(ap2, b2);
    const double hp1 = SeDiaoJiao(ap1, b1), hp2 = SeDiaoJiao(ap2, b2);
    const bool achromatic = cp1 * cp2 == 0;

    double dh = 0;
    if (!achromatic) {
        dh = hp2 - hp1;
        // Takes the short way round the hue circle: 350 to 10 gives -340, which becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double d_big_h = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    // A colour without chroma has hue 0, so for such a pair the plain sum is already the other
    // colour's hue.
    double h_bar = hp1 + hp2;
    if (!achromatic) {
        // The mean must lie on the shorter arc: 10 and 200 give 285, not 105.
        if (std::fabs(hp1 - hp2) <= 180)
            h_bar = (hp1 + hp2) / 2.0;
        else if (hp1 + hp2 < 360)
            h_bar = (hp1 + hp2 + 360) / 2.0;
        else
            h_bar = (hp1 + hp2 - 360) / 2.0;
    }

    const double l_bar = (L1 + L2) / 2.0;
    const double cp_bar = (cp1 + cp2) / 2.0;
    const double t = 1 - 0.17 * std::cos(radians(h_bar - 30)) +
                     0.24 * std::cos(radians(2 * h_bar)) + 0.32 * std::cos(radians(3 * h_bar + 6)) -
                     0.20 * std::cos(radians(4 * h_bar - 63));
    const double l50 = (l_bar - 50) * (l_bar - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cp_bar;
    const double sh = 1 + 0.015 * cp_bar * t;
    // Peaks at 30 for a mean hue of 275, so the chroma-hue cross term matters mainly among blues.
    const double theta = 30 * std::exp(-std::pow((h_bar - 275) / 25, 2));
    const double rt = -std::sin(radians(2 * theta)) * 2 * chroma_weight(cp_bar);

    const double dl = (L2 - L1) / (kL * sl);
    const double dc = (cp2 - cp1) / sc;
    const double dhh = d_big_h / sh;
    // Never below 0 in exact arithmetic (|rt| <= 2); rounding must not make it a NaN.
    return std::sqrt(std::max(0.0, dl * dl + dc * dc + dhh * dhh + rt * dc * dhh));
}

double ColorDifferences::delta_Eab(double L1, double a1, double b1, double L2, double a2,
                                   double b2) {
    return std::sqrt((L1 - L2) * (L1 - L2) + (a1 - a2) * (a1 - a2) + (b1 - b2) * (b1 - b2));
}

}  // namespace vision
