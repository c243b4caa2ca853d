#include "ui/colour_letters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

}  // namespace
