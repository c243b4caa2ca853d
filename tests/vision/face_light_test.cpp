// Faces whose colours were measured under warm, cool or dim light are read again through the
// estimated light; faces in neutral light, and faces only light cannot explain, are left alone.
#include "vision/face_light.h"

#include <gtest/gtest.h>

#include "vision/color_detection.h"
#include "vision/face_correction.h"
#include "vision/synthetic/face_renderer.h"

namespace vision {
namespace {

// The stickers of `letters` in the renderer's colours, each channel scaled by `light`, classified
// as measured.
std::vector<cube::Cublet> measured(const std::string& letters, const cv::Vec3f& light) {
    std::vector<cube::Cublet> out;
    for (char c : letters) {
        const cv::Vec3b rgb = synth::sticker_rgb(c);
        cube::Cublet s(0, 0, 20, 20, "A", 0, 0, true);
        s.r = std::min(255.0f, rgb[0] * light[0]);
        s.g = std::min(255.0f, rgb[1] * light[1]);
        s.b = std::min(255.0f, rgb[2] * light[2]);
        s.color = ColorDetection::nearest_letter(
            ColorDifferences::rgb2lab(s.r / 255, s.g / 255, s.b / 255));
        correct_sticker(s);
        out.push_back(s);
    }
    return out;
}

std::string letters_of(const std::vector<cube::Cublet>& stickers) {
    std::string out;
    for (const auto& s : stickers) out += s.color;
    return out;
}

TEST(FaceLight, ColouredAndDimLightIsReadThroughTheEstimatedGains) {
    const struct {
        const char* name;
        cv::Vec3f light;
        const char* letters;
    } cases[] = {
        {"warm 3000K", {1.0f, 0.78f, 0.52f}, "DFLLRRLBR"},
        {"warm, white and yellow", {1.0f, 0.78f, 0.52f}, "UDUDLFDB"},
        {"warm 2x2", {1.0f, 0.78f, 0.52f}, "UDLB"},
        {"cool", {0.82f, 0.93f, 1.0f}, "UBFUDRLU"},
        {"dim", {0.35f, 0.35f, 0.35f}, "DRDLULLBR"},
        {"dim 2x2", {0.4f, 0.4f, 0.4f}, "UBUL"},
    };
    int misread_as_measured = 0;
    for (const auto& c : cases) {
        auto stickers = measured(c.letters, c.light);
        const bool misread = letters_of(stickers) != c.letters;
        misread_as_measured += misread;
        EXPECT_EQ(estimate_light(stickers).implausible || !misread, true) << c.name;
        reread_under_light(stickers);
        EXPECT_EQ(letters_of(stickers), c.letters) << c.name;
        EXPECT_FLOAT_EQ(stickers[0].r, measured(c.letters, c.light)[0].r) << "measured colour kept";
    }
    EXPECT_GE(misread_as_measured, 3);  // the cases do need the light estimate
}

TEST(FaceLight, NeutralLightAndOneColourFacesAreLeftAlone) {
    for (const char* letters : {"URFDLBURF", "LLLL", "DDDDDDDDD", "UUUUUUUUUUUUUUUU"}) {
        auto stickers = measured(letters, {1, 1, 1});
        for (auto& s : stickers) s.color = "X";
        EXPECT_FALSE(estimate_light(stickers).implausible) << letters;
        EXPECT_FALSE(reread_under_light(stickers)) << letters;
        EXPECT_EQ(letters_of(stickers), std::string(std::string(letters).size(), 'X'));
    }
    std::vector<cube::Cublet> none;
    EXPECT_FALSE(reread_under_light(none));
}

}  // namespace
}  // namespace vision
