#pragma once
// The reference colour samples and the ranking of a measured colour against them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vision/color_differences.h"

namespace vision {

using Rgba = std::array<std::uint8_t, 4>;

// One entry of a ranking: a reference sample and its CIEDE2000 difference to the colour.
struct ColorDiff {
    std::string colorName;
    Rgba color{};
    float distance = 0;
};

// The samples of one colour letter, in table order.
struct ColorSamples {
    std::string letter;
    std::vector<Rgba> samples;
};

class ColorDetection {
  public:
    // Start-up: logs the screen size and builds the sample table.
    static void DetectInit(int screen_width, int screen_height);
    // A fresh sample table, letters in the order R, L, B, F, U, D.
    static std::vector<ColorSamples> BuildColorMap();
    // The table used for classification (built once).
    static const std::vector<ColorSamples>& colorMap();

    // Every sample ranked by distance to `lab`; equal distances keep table order.
    static std::vector<ColorDiff> rank(const Lab& lab);
    // The letter of the nearest sample, the first of equal ones in table order.
    static const std::string& nearest_letter(const Lab& lab);
};

}  // namespace vision
