// A face's colours read as a whole: real stickerless, white-plastic and black-plastic faces,
// faces under warm, cool and dim light, the asked-for centre, the cube's own colours, colours
// that are no cube colour and pictures without colour.
#include "vision/color_reading.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "vision/synthetic/face_renderer.h"

namespace vision {
namespace {

using Rgb = std::array<float, 3>;

std::vector<cube::Cublet> stickers_of(const std::vector<Rgb>& colours) {
    std::vector<cube::Cublet> out;
    for (const Rgb& c : colours) {
        cube::Cublet s(0, 0, 20, 20, "A", 0, 0, true);
        s.r = c[0];
        s.g = c[1];
        s.b = c[2];
        out.push_back(s);
    }
    return out;
}

std::string read(const std::vector<Rgb>& colours, const ColourContext& context = {}) {
    const ColourVerdict v = read_colours(stickers_of(colours), context);
    return {v.letters.begin(), v.letters.end()};
}

// The renderer's sticker colours of `letters`, each channel scaled by `light`.
std::vector<Rgb> rendered(const std::string& letters, const Rgb& light) {
    std::vector<Rgb> out;
    for (char c : letters) {
        const cv::Vec3b rgb = synth::sticker_rgb(c);
        out.push_back({std::min(255.0f, rgb[0] * light[0]), std::min(255.0f, rgb[1] * light[1]),
                       std::min(255.0f, rgb[2] * light[2])});
    }
    return out;
}

// Sticker colours measured (median of each sticker's centre) on real phone photos of the
// shared sample of real faces (CC BY 4.0, see the real faces' README), with their checked
// letters; each of these faces the nearest-sample classification reads wrong.
const struct {
    const char* name;
    const char* letters;
    std::vector<Rgb> colours;
} kRealFaces[] = {
    {"stickerless, bluish white and sky blue",
     "DRBRDBLUR",
     {{184, 193, 83},
      {197, 44, 72},
      {35, 146, 207},
      {196, 52, 79},
      {196, 204, 55},
      {35, 150, 212},
      {221, 136, 93},
      {165, 211, 227},
      {193, 26, 56}}},
    {"stickerless, pink red and salmon orange",
     "LLBLLRLFD",
     {{226, 150, 109},
      {213, 147, 105},
      {61, 159, 222},
      {227, 146, 90},
      {226, 148, 76},
      {192, 39, 75},
      {218, 138, 77},
      {1, 215, 163},
      {176, 202, 137}}},
    {"stickerless, sky blue beside teal green",
     "BBRLRRRRF",
     {{77, 178, 234},
      {74, 179, 234},
      {210, 53, 83},
      {232, 142, 86},
      {224, 41, 72},
      {220, 40, 74},
      {200, 27, 59},
      {210, 33, 61},
      {9, 216, 160}}},
    {"stickerless, blue beside mint green",
     "BBDBBFBBB",
     {{22, 133, 167},
      {31, 141, 174},
      {206, 231, 57},
      {11, 142, 181},
      {24, 146, 183},
      {120, 213, 82},
      {25, 149, 189},
      {35, 159, 200},
      {43, 162, 199}}},
    {"stickerless, bluish white",
     "LBFBFFURB",
     {{241, 123, 49},
      {10, 150, 194},
      {115, 214, 71},
      {0, 137, 181},
      {109, 209, 64},
      {109, 209, 77},
      {176, 189, 203},
      {162, 36, 48},
      {11, 149, 196}}},
    {"stickerless, shade",
     "RLLLBRFBR",
     {{201, 133, 134},
      {232, 120, 77},
      {233, 113, 63},
      {217, 113, 76},
      {48, 123, 154},
      {153, 37, 46},
      {83, 134, 59},
      {13, 86, 112},
      {107, 18, 25}}},
    {"white plastic, warm light, deep orange",
     "LUBFBDDRR",
     {{219, 42, 15},
      {192, 177, 168},
      {42, 61, 110},
      {1, 137, 67},
      {24, 50, 108},
      {189, 171, 1},
      {180, 161, 1},
      {160, 10, 13},
      {159, 10, 15}}},
    {"white plastic, warm light, orange beside red",
     "UFFLDURFB",
     {{163, 140, 137},
      {9, 125, 65},
      {9, 127, 67},
      {209, 33, 2},
      {195, 178, 2},
      {194, 176, 170},
      {206, 31, 40},
      {18, 201, 137},
      {83, 97, 166}}},
    {"white plastic, dark white",
     "DFUUBDLBU",
     {{226, 208, 0},
      {15, 129, 66},
      {154, 134, 123},
      {228, 210, 209},
      {76, 78, 130},
      {167, 144, 1},
      {254, 64, 19},
      {78, 73, 136},
      {170, 147, 140}}},
};

TEST(ColourReading, RealFacesOfEveryKindOfCube) {
    for (const auto& face : kRealFaces) EXPECT_EQ(read(face.colours), face.letters) << face.name;
}

TEST(ColourReading, FacesUnderColouredAndDimLight) {
    const Rgb warm{1.0f, 0.78f, 0.52f}, cool{0.82f, 0.93f, 1.0f}, neutral{1, 1, 1};
    const struct {
        const char* name;
        Rgb light;
        const char* letters;
    } cases[] = {
        {"warm 3000K, no white", warm, "DFLLRRLBR"},
        {"warm, white beside yellow", warm, "UDUDLFDB"},
        {"warm, white face", warm, "UUUUUUUUU"},
        {"warm 2x2", warm, "UDLB"},
        {"cool", cool, "UBFUDRLU"},
        {"dim", {0.35f, 0.35f, 0.35f}, "DRDLULLBR"},
        {"dim 2x2", {0.4f, 0.4f, 0.4f}, "UBUL"},
        {"warm and dim", {0.5f, 0.39f, 0.26f}, "UDRLFBUDL"},
        {"one colour", neutral, "DDDDDDDDD"},
        {"one colour 2x2", neutral, "LLLL"},
        {"white 4x4", neutral, "UUUUUUUUUUUUUUUU"},
        {"every colour 4x4", neutral, "URFDLBURFDLBURFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(rendered(c.letters, c.light)), c.letters) << c.name;
}

TEST(ColourReading, TheAskedCentreIsItsClassUnlessClearlyAnother) {
    // The real white-plastic face's centre (blue) asked for as blue, and as orange.
    const auto& face = kRealFaces[6];
    ColourContext blue;
    blue.centre = 'B';
    ColourVerdict v = read_colours(stickers_of(face.colours), blue);
    EXPECT_EQ(std::string(v.letters.begin(), v.letters.end()), face.letters);
    EXPECT_EQ(v.centre_seen, 0);
    ColourContext orange;
    orange.centre = 'L';
    EXPECT_EQ(read_colours(stickers_of(face.colours), orange).centre_seen, 'B');
    ColourContext white;
    white.centre = 'U';
    EXPECT_EQ(read_colours(stickers_of(face.colours), white).centre_seen, 'B');

    // A red centre between red and orange, asked for as orange: this cube's orange, and the
    // sticker of the same colour beside it is orange too.
    const std::vector<Rgb> between = {{205, 73, 44}, {0, 150, 80},  {250, 214, 0},
                                      {0, 72, 176},  {205, 73, 44}, {238, 238, 234},
                                      {0, 150, 80},  {0, 72, 176},  {250, 214, 0}};
    ColourContext asked;
    asked.centre = 'L';
    v = read_colours(stickers_of(between), asked);
    EXPECT_EQ(v.centre_seen, 0);
    EXPECT_EQ(std::string(v.letters.begin(), v.letters.end()), "LFDBLUFBD");
}

TEST(ColourReading, TheCubesOwnColoursReadLaterFaces) {
    // A black-plastic cube whose red is as light as other cubes' orange: alone it reads as
    // orange; with the red measured on an earlier face, as red.
    const std::vector<Rgb> face = {{182, 173, 168}, {197, 117, 40}, {238, 236, 126},
                                   {20, 37, 79},    {189, 184, 41}, {205, 73, 44},
                                   {116, 13, 4},    {36, 45, 82},   {233, 143, 28}};
    EXPECT_EQ(read(face), "ULDBDLRBL");
    const ColourVerdict earlier = read_colours(stickers_of({{238, 238, 234}, {202, 70, 46}}));
    CubePalette palette;
    palette.add('R', earlier.seen[1]);
    ColourContext context;
    context.palette = &palette;
    EXPECT_EQ(read(face, context), "ULDBDRRBL");
}

TEST(ColourReading, AColourThatIsNoCubeColourIsNamed) {
    const std::vector<Rgb> face = rendered("URFDLBURF", {1, 1, 1});
    EXPECT_EQ(read_colours(stickers_of(face)).unfit, -1);
    for (const auto& real : kRealFaces)
        EXPECT_EQ(read_colours(stickers_of(real.colours)).unfit, -1);
    // Magenta and violet: no cube has them; light and mid skin: paler than any orange. (Brown
    // and dark skin lie as close to orange and red as real stickers in shade do: a single face
    // cannot tell them apart by colour.)
    for (const Rgb& strange :
         {Rgb{200, 0, 200}, Rgb{160, 0, 255}, Rgb{228, 178, 156}, Rgb{200, 150, 130}}) {
        auto colours = face;
        colours[4] = strange;
        EXPECT_EQ(read_colours(stickers_of(colours)).unfit, 4)
            << strange[0] << "," << strange[1] << "," << strange[2];
    }
}

// Two real stickerless faces (box medians of the shared sample), each with one sticker far less
// saturated than the others of its colour. A washed pink-red four times as light as the face's
// reds is glare on a red; a cyan as light as the face's greens is no glare on a green (it is a
// white under a cyan cast): it is unsure, not read as green.
TEST(ColourReading, AWashedOutStickerIsItsColourOnlyWhereGlareExplainsIt) {
    const std::vector<Rgb> glare_on_red = {{201, 132, 133}, {231, 120, 76}, {233, 113, 63},
                                           {217, 113, 76},  {48, 123, 154}, {153, 37, 46},
                                           {83, 134, 59},   {13, 86, 112},  {107, 18, 25}};
    ColourVerdict v = read_colours(stickers_of(glare_on_red));
    EXPECT_EQ(std::string(v.letters.begin(), v.letters.end()), "RLLLBRFBR");
    EXPECT_EQ(v.unsure, -1);
    const std::vector<Rgb> cyan_white = {{1, 197, 135}, {0, 200, 137},   {194, 126, 50},
                                         {0, 204, 141}, {182, 53, 72},   {108, 211, 218},
                                         {174, 37, 65}, {164, 201, 131}, {197, 124, 44}};
    v = read_colours(stickers_of(cyan_white));
    EXPECT_EQ(v.unsure, 5);
}

// Stickers read as one colour show one hue, or a cast misread one of them; a centre may carry a
// logo plate of another shade and is no evidence either way. A real stickerless face (the
// whole road's samples) whose yellow centre is amber beside lemon yellows reads whole; the same
// amber on a corner makes the face unsure.
TEST(ColourReading, StickersOfOneColourShowOneHueExceptACentre) {
    std::vector<Rgb> face = {{219, 108, 44}, {177, 200, 46}, {151, 43, 43},
                             {183, 200, 45}, {174, 149, 38}, {229, 114, 56},
                             {231, 117, 52}, {47, 136, 168}, {162, 44, 52}};
    ColourVerdict v = read_colours(stickers_of(face));
    EXPECT_EQ(std::string(v.letters.begin(), v.letters.end()), "LDRDDLLBR");
    EXPECT_EQ(v.unsure, -1);
    std::swap(face[4], face[2]);
    v = read_colours(stickers_of(face));
    EXPECT_NE(v.unsure, -1) << std::string(v.letters.begin(), v.letters.end());
}

TEST(ColourReading, APictureWithoutColourIsNoFace) {
    const cv::Mat face = synth::render_face("URFDLBURF", 3, {});
    const cv::Mat white_face = synth::render_face("UUUUUUUUU", 3, {});
    cv::Mat grey, grey_rgb;
    cv::cvtColor(face, grey, cv::COLOR_RGBA2GRAY);
    cv::cvtColor(grey, grey_rgb, cv::COLOR_GRAY2RGB);
    EXPECT_TRUE(picture_has_colour(face));
    EXPECT_TRUE(picture_has_colour(white_face));
    EXPECT_FALSE(picture_has_colour(grey));
    EXPECT_FALSE(picture_has_colour(grey_rgb));
    EXPECT_FALSE(picture_has_colour(cv::Mat()));
}

}  // namespace
}  // namespace vision
