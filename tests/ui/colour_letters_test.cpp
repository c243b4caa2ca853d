#include "ui/colour_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "vision/color_differences.h"

namespace {

// Relative lightness, which colour-vision deficiencies leave nearly as it is.
float Lightness(const glm::vec4& c) {
    auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

TEST(ColourLetters, EachColourHasItsInitial) {
    const std::pair<char, const char*> cases[] = {{'U', "W"}, {'R', "R"}, {'F', "G"},
                                                  {'D', "Y"}, {'L', "O"}, {'B', "B"}};
    for (auto [face, letter] : cases) EXPECT_EQ(ui::ColourLetterText(face), letter) << face;
    for (char bad : {'X', '\0', 'u', '?'}) {
        EXPECT_EQ(ui::ColourLetterText(bad), "");
        glm::vec4 shade{};
        EXPECT_FALSE(ui::ColourLetterShade(bad, shade));
    }
}

// The palette keeps the six colours apart by lightness alone (what is left to red-, green-
// or blue-weak eyes), and the letter ink stands out on each.
TEST(ColourLetters, PaletteStaysApartWithoutHue) {
    const char faces[] = {'U', 'R', 'F', 'D', 'L', 'B'};
    std::set<std::string> letters;
    for (char a : faces) {
        letters.insert(ui::ColourLetterText(a));
        glm::vec4 sa{};
        ASSERT_TRUE(ui::ColourLetterShade(a, sa));
        const float la = Lightness(sa);
        const float ink = Lightness(ui::ColourLetterInk(a));
        EXPECT_GE((std::max(la, ink) + 0.05f) / (std::min(la, ink) + 0.05f), 3.0f) << a;
        for (char b : faces) {
            if (a >= b) continue;
            glm::vec4 sb{};
            ASSERT_TRUE(ui::ColourLetterShade(b, sb));
            const float lb = Lightness(sb);
            EXPECT_GE((std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f), 1.15f)
                << a << " and " << b;
        }
    }
    EXPECT_EQ(letters.size(), 6u);
}

// Dichromat vision simulated on the aid palette: the linear-RGB matrices of Machado,
// Oliveira and Fernandes (2009) at full severity for protanopia, deuteranopia and
// tritanopia. Every pair of the six shades, as each of them sees it, stays at least
// kMinDifference apart in CIEDE2000 (about 2 is a just-noticeable difference; at 15 two
// colours are told apart at a glance).
TEST(ColourLetters, AidShadesStayApartForDichromats) {
    using Matrix = std::array<std::array<float, 3>, 3>;
    struct Deficiency {
        const char* name;
        Matrix m;
    };
    const Deficiency deficiencies[] = {
        {"protanopia",
         {{{0.152286f, 1.052583f, -0.204868f},
           {0.114503f, 0.786281f, 0.099216f},
           {-0.003882f, -0.048116f, 1.051998f}}}},
        {"deuteranopia",
         {{{0.367322f, 0.860646f, -0.227968f},
           {0.280085f, 0.672501f, 0.047413f},
           {-0.011820f, 0.042940f, 0.968881f}}}},
        {"tritanopia",
         {{{1.255528f, -0.076749f, -0.178779f},
           {-0.078411f, 0.930809f, 0.147602f},
           {0.004733f, 0.691367f, 0.303900f}}}},
        {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    };
    constexpr double kMinDifference = 15;
    auto encode = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    };
    const std::string faces = "URFDLB";
    for (const Deficiency& d : deficiencies) {
        std::vector<vision::Lab> seen;
        for (char face : faces) {
            glm::vec4 shade{};
            ASSERT_TRUE(ui::ColourLetterShade(face, shade));
            const float lin[3] = {vision::ColorDifferences::Gamma(shade.r),
                                  vision::ColorDifferences::Gamma(shade.g),
                                  vision::ColorDifferences::Gamma(shade.b)};
            float out[3];
            for (int i = 0; i < 3; ++i)
                out[i] = encode(d.m[i][0] * lin[0] + d.m[i][1] * lin[1] + d.m[i][2] * lin[2]);
            seen.push_back(vision::ColorDifferences::rgb2lab(out[0], out[1], out[2]));
        }
        double least = 1e9;
        std::string pair;
        for (std::size_t a = 0; a < seen.size(); ++a)
            for (std::size_t b = a + 1; b < seen.size(); ++b) {
                const double e = vision::ColorDifferences::delta_E00(
                    seen[a][0], seen[a][1], seen[a][2], seen[b][0], seen[b][1], seen[b][2]);
                if (e < least) least = e, pair = {faces[a], faces[b]};
            }
        RecordProperty(std::string("least_") + d.name, std::to_string(least));
        EXPECT_GE(least, kMinDifference) << d.name << ": " << pair;
        std::printf("%s: least CIEDE2000 %.1f (%s)\n", d.name, least, pair.c_str());
    }
}

}  // namespace
