/*
 * Checks how a sticker's pixels become a colour letter, from the averaging up to a whole drawn
 * face. The mean colour under an outline is converted to Lab and given the letter of the nearest
 * reference sample, and a correction by hue then moves some letters to R. The first tests take
 * these steps one at a time against a slower or fuller calculation or fixed tables. The last one
 * runs analyze_cube on drawn grids, where all of them must work together.
 */
#include <random>

#include <gtest/gtest.h>

#include "drawn_face.h"
#include "vision/color_detection.h"
#include "vision/face_correction.h"
#include "vision/rubiks_opencv.h"
#include "vision/sticker_mean.h"

namespace vision {
namespace {

Lab lab_of(double r, double g, double b) {
    // The channels come in as 0 to 255, while rgb2lab works on 0 to 1.
    return ColorDifferences::rgb2lab(float(r) / 255, float(g) / 255, float(b) / 255);
}

TEST(Classification, ReferenceSampleGetsItsOwnLetter) {
    const auto& map = ColorDetection::colorMap();
    ASSERT_EQ(map.size(), 6u);
    size_t samples = 0;
    for (const auto& group : map) {
        samples += group.samples.size();
        // A sample is at distance 0 from itself, so another letter could win only if a different
        // group held an equally near sample.
        for (const auto& c : group.samples)
            EXPECT_EQ(ColorDetection::nearest_letter(lab_of(c[0], c[1], c[2])), group.letter)
                << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    }
    EXPECT_EQ(samples, 47u);
    // The order of the groups is fixed here as well as their letters.
    EXPECT_EQ(map.front().letter + map[1].letter + map[2].letter + map[3].letter + map[4].letter +
                  map[5].letter,
              "RLBFUD");
}

TEST(Classification, NearestLetterAgreesWithTheStableRanking) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> level(0, 255);
    for (int i = 0; i < 2000; ++i) {
        const Lab lab = lab_of(level(rng), level(rng), level(rng));
        const auto ranking = ColorDetection::rank(lab);
        ASSERT_EQ(ranking.size(), 47u);
        // The comparison is strict, so neighbours at equal distance still count as sorted.
        EXPECT_TRUE(std::is_sorted(ranking.begin(), ranking.end(),
                                   [](auto& x, auto& y) { return x.distance < y.distance; }));
        // nearest_letter must agree with the head of the full ranking, also when several samples
        // are equally near.
        EXPECT_EQ(ColorDetection::nearest_letter(lab), ranking.front().colorName);
    }
}

cube::Cublet sticker_with_hue(const std::string& letter, int hue) {
    // An HSV colour of full saturation and value, turned into the sticker's mean RGB.
    cv::Mat hsv(1, 1, CV_8UC3, cv::Scalar(hue, 255, 255)), bgr;
    // OpenCV stores an 8-bit hue in steps of two degrees, from 0 to 179. Hue 176 is 352 degrees
    // and comes out as red 255, green 0, blue 34.
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    const cv::Vec3b p = bgr.at<cv::Vec3b>(0, 0);
    cube::Cublet s(1, 2, 20, 20, letter, 1, 2, true);
    // The converted pixel is in the order blue, green, red.
    s.b = p[0];
    s.g = p[1];
    s.r = p[2];
    return s;
}

TEST(Classification, HueCorrectionTurnsTheRedEndIntoRed) {
    // Letters L, F and D turn into R near the top end of the hue circle. For L the step lies
    // between 173 and 174. U and B keep their letter even at 176, and D keeps its own at an
    // ordinary hue such as 30.
    const struct {
        const char* letter;
        int hue;
        const char* result;
    } cases[] = {
        {"L", 176, "R"}, {"L", 174, "R"}, {"L", 173, "L"}, {"F", 179, "R"}, {"D", 175, "R"},
        {"D", 30, "D"},  {"R", 2, "R"},   {"U", 176, "U"}, {"B", 176, "B"},
    };
    for (const auto& c : cases) {
        cube::Cubface face;
        face.cubies.push_back(sticker_with_hue(c.letter, c.hue));
        correct_face(face);
        EXPECT_EQ(face.ToString(), c.result) << c.letter << " hue " << c.hue;
    }
    // A round trip: the sticker was made from hue 176 at full saturation and value, and bgr2hsv
    // must find the same three numbers from its mean colour.
    cube::Cublet s = sticker_with_hue("L", 176);
    bgr2hsv(s);
    EXPECT_EQ(s.hv, 176);
    EXPECT_EQ(s.sv, 255);
    EXPECT_EQ(s.vv, 255);
}

TEST(Classification, BoxMeanEqualsFullFrameMean) {
    std::mt19937 rng(5);
    cv::Mat image(240, 320, CV_8UC4);
    cv::randu(image, cv::Scalar::all(0), cv::Scalar::all(256));
    // The corners reach 30 pixels beyond the 320 x 240 image on each side, so many outlines are
    // cut off by the border.
    std::uniform_int_distribution<int> x(-30, 350), y(-30, 270);
    for (int i = 0; i < 300; ++i) {
        std::vector<cv::Point> outline;
        // The outlines have 3 to 7 corners in turn, and with random points they may cross
        // themselves.
        const int corners = 3 + i % 5;
        for (int k = 0; k < corners; ++k) outline.emplace_back(x(rng), y(rng));
        const cv::Scalar box = mean_under_outline(image, outline);
        // The mean over a mask of the full frame serves as the reference. The results must be
        // exactly equal, so both have to cover the same pixels.
        const cv::Scalar full = mean_under_outline_full_mask(image, outline);
        for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(box[ch], full[ch]) << i;
    }
    // A synthetic square partly outside the frame, and one wholly outside.
    for (const cv::Point c : {cv::Point(2, 3), cv::Point(-20, -20)}) {
        // Squares reaching 5 pixels each way: around (2, 3) the left and top edges fall outside
        // the image, and around (-20, -20) no pixel is covered at all.
        const std::vector<cv::Point> sq{c + cv::Point(-5, -5), c + cv::Point(5, -5),
                                        c + cv::Point(5, 5), c + cv::Point(-5, 5)};
        EXPECT_EQ(mean_under_outline(image, sq), mean_under_outline_full_mask(image, sq));
    }
}

TEST(Classification, AnalyzeCubeReadsADrawnFace) {
    const testing::DrawnGrid grids[] = {
        {3, "URFDLBURF"},
        {2, "DLBF", {170, 90}, 130, 150},
        {3, "URFD.BURF"},  // the hidden one is read over its synthetic square, on plastic
    };
    for (const auto& g : grids) {
        RubiksOpenCV a;
        cube::Cubface face;
        ASSERT_EQ(a.analyze_cube(testing::draw_grid(g), face, 12), g.order) << a.failure;
        std::string want = g.letters;
        // A hidden sticker shows the background, so its expected letter is whatever the classifier
        // gives for the background colour.
        const std::string plastic = ColorDetection::nearest_letter(
            lab_of(g.background[0], g.background[1], g.background[2]));
        for (auto& letter : want)
            if (letter == '.') letter = plastic[0];
        EXPECT_EQ(face.ToString(), want);
        for (size_t k = 0; k < face.cubies.size(); ++k) {
            const cube::Cublet& s = face.cubies[k];
            // This holds for the hidden sticker too: its synthetic square counts as a valid one.
            EXPECT_TRUE(s.valid);
            EXPECT_EQ(s.w, 20);
            EXPECT_EQ(s.x, s.mx);
            // A hidden sticker has no drawn colour to compare the mean with.
            if (g.letters[k] == '.') continue;
            const cv::Scalar colour = testing::sample_of(g.letters[k]);
            // the outline runs along the edge band, so a few plastic pixels count too
            EXPECT_NEAR(s.r, colour[0], 8);
            EXPECT_NEAR(s.g, colour[1], 8);
            EXPECT_NEAR(s.b, colour[2], 8);
        }
    }
}

}  // namespace
}  // namespace vision
