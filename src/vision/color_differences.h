#pragma once
// sRGB to CIE L*a*b* and the CIE76 / CIEDE2000 colour differences.
#include <array>

namespace vision {

using Lab = std::array<float, 3>;  // L, a, b

class ColorDifferences {
  public:
    // sRGB decoding of one channel in [0, 1].
    static float Gamma(float x);
    // sRGB channels in [0, 1] to L*a*b* (D65), in single precision.
    static Lab rgb2lab(float var_R, float var_G, float var_B);
    // 8-bit sRGB to L*a*b*, as rgb2lab but with the decoding looked up: for many pixels.
    static Lab rgb8_to_lab(unsigned char r, unsigned char g, unsigned char b);
    // Chroma: the length of (a, b).
    static double CaiDu(double a, double b);
    // Hue angle of (a, b) in degrees, in [0, 360); (0, 0) gives 0.
    static double SeDiaoJiao(double a, double b);
    // CIEDE2000 with kC = kH = 1; a larger kL weighs lightness less (shade across a face).
    static double delta_E00(double L1, double a1, double b1, double L2, double a2, double b2,
                            double kL = 1);
    // CIE76: Euclidean distance in L*a*b*.
    static double delta_Eab(double L1, double a1, double b1, double L2, double a2, double b2);
};

}  // namespace vision
