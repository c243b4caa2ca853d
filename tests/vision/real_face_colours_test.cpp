// The colours of the real face photos of the test data, measured in the publisher's sticker
// boxes (so that the grid finder plays no part) and read as faces: per kind of cube, faces read
// whole, wrong (read as a face, so a wrong accept) and refused (a sticker unsure or of no cube
// colour); as photographed and under changed light and camera white balance.
#include <gtest/gtest.h>

#include <iostream>

#include "real_face_colours.h"

namespace {

const std::vector<real_faces::Photo>& photos() {
    static const auto all = real_faces::load(std::string(CUBEWISE_TEST_DATA) + "/real-faces");
    return all;
}

TEST(RealFaceColours, ReadWholeAndNoWrongAcceptPerKindOfCube) {
    auto tally = real_faces::colour_tally(photos(), real_faces::colour_stresses().front());
    for (const auto& [kind, t] : tally)
        std::cout << kind << ": " << t.whole << " whole, " << t.wrong << " wrong, " << t.refused
                  << " refused\n";
    // Measured when this test was written (10 black, 15 white, 31 stickerless faces with nine
    // boxes): black 9 whole / 0 wrong / 1 unsure, white 13/0/2, stickerless 25/1/5 (the wrong
    // one a bluish white under a strong cyan cast, unsure since a washed-out sticker must be
    // explained by glare: 25/0/6).
    EXPECT_GE(tally["black"].whole, 9);
    EXPECT_GE(tally["white"].whole, 13);
    EXPECT_GE(tally["stickerless"].whole, 25);
    EXPECT_EQ(tally["all"].wrong, 0);
}

// Each face pushed through warm, cool, tinted and dim light and wrong camera white balance: a
// sticker the light makes doubtful is refused rather than read as another colour. The least
// figures sit at about today's (whole 526, wrong 2 of 672 readings; before the light was
// judged among several and stickers of one colour checked for one hue, 473 and 74; before a
// washed-out sticker had to be explained by glare, 526 and 10).
TEST(RealFaceColours, ChangedLightIsReadOrRefusedRarelyMisread) {
    int whole = 0, wrong = 0, plastic_wrong = 0;
    for (const real_faces::Stress& stress : real_faces::colour_stresses()) {
        auto tally = real_faces::colour_tally(photos(), stress);
        whole += tally["all"].whole;
        wrong += tally["all"].wrong;
        plastic_wrong += tally["black"].wrong + tally["white"].wrong;
        std::cout << stress.name << ": " << tally["all"].whole << " whole, " << tally["all"].wrong
                  << " wrong, " << tally["all"].refused << " refused\n";
    }
    EXPECT_GE(whole, 515);
    EXPECT_LE(wrong, 2);
    EXPECT_LE(plastic_wrong, 1);
}

// The stress itself: neutral changes nothing, a light gain acts on linear light and a camera
// gain on the written values, and channels clip.
TEST(RealFaceColours, StressActsOnLightOrOnWrittenValues) {
    cube::Cublet s(0, 0, 20, 20, "A", 0, 0, true);
    s.r = 200, s.g = 100, s.b = 50;
    const auto same = real_faces::stressed({s}, {"neutral"}).front();
    EXPECT_EQ(std::vector<float>({same.r, same.g, same.b}), std::vector<float>({200, 100, 50}));
    // Half the light is not half the written value: sRGB's curve lies between.
    const auto dim = real_faces::stressed({s}, {"dim", {0.5f, 0.5f, 0.5f}}).front();
    EXPECT_NEAR(dim.r, 146, 1);
    const auto camera = real_faces::stressed({s}, {"camera", {1, 1, 1}, {0.5f, 2, 6}}).front();
    EXPECT_EQ(std::vector<float>({camera.r, camera.g, camera.b}),
              std::vector<float>({100, 200, 255}));
}

}  // namespace
