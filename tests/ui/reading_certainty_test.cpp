/*
 * Checks the list of certainties that StickerCertainty computes from the measured colours of a
 * cube's faces, one value per sticker in input order. A helper builds a fully measured solved
 * 2x2x2; each test spoils a fresh copy through the same input-to-place mapping and looks at the
 * values returned.
 */
#include "ui/reading_certainty.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/solve/solve_road.h"

namespace {

// Six faces of a solved 2x2x2, every sticker measured in its face's own colour.
std::map<cube::EFaceName, cube::Cubface> MeasuredFaces() {
    const float rgb[6][3] = {{250, 250, 250}, {200, 20, 30}, {20, 160, 60},
                             {240, 220, 20},  {250, 120, 0}, {20, 60, 200}};
    std::map<cube::EFaceName, cube::Cubface> faces;
    for (int i = 0; i < 24; ++i) {
        const auto place = app::SolveRoad::PlaceOfInput(i, 2);
        cube::Cubface& face = faces[place.face];
        face.faceName = place.face;
        // Runs for each sticker, but only the first call per face changes the size, so stickers
        // already written stay.
        face.cubies.resize(4);
        cube::Cublet& c = face.cubies[static_cast<size_t>(place.index)];
        const int letter = i / 4;  // faces U, R, F, D, L, B in input order
        c.color = std::string(1, "URFDLB"[letter]);
        c.valid = true;
        c.r = rgb[letter][0], c.g = rgb[letter][1], c.b = rgb[letter][2];
    }
    return faces;
}

// The face must exist already: indexing the map with a missing one would add a face without
// stickers.
cube::Cublet& At(std::map<cube::EFaceName, cube::Cubface>& faces, int input) {
    const auto place = app::SolveRoad::PlaceOfInput(input, 2);
    return faces[place.face].cubies[static_cast<size_t>(place.index)];
}

TEST(StickerCertainty, AColourBetweenTwoIsLeastSureAndHandEnteredStickersHaveNone) {
    auto faces = MeasuredFaces();
    // A red sticker measured halfway to orange, and one white sticker entered by hand.
    cube::Cublet& doubtful = At(faces, 5);
    // The mean of red (200, 20, 30) and orange (250, 120, 0).
    doubtful.r = 225, doubtful.g = 70, doubtful.b = 15;
    At(faces, 0).valid = false;
    const cube::ReadingCertainty c = ui::StickerCertainty(faces, 2);
    ASSERT_EQ(c.size(), 24u);
    EXPECT_EQ(c[0], -1.0f);
    // Starts after input 0, whose -1 would otherwise be the least.
    const auto least = std::min_element(c.begin() + 1, c.end());
    EXPECT_EQ(least - c.begin(), 5);
    EXPECT_GT(c[5], 0.0f);
    for (int i = 1; i < 24; ++i) {
        if (i != 5) {
            EXPECT_GT(c[static_cast<size_t>(i)], c[5] + 0.1f) << i;
        }
    }
}

TEST(StickerCertainty, MissingFacesOrNothingMeasuredGiveNone) {
    auto faces = MeasuredFaces();
    faces.erase(cube::EFaceName::Back);
    EXPECT_TRUE(ui::StickerCertainty(faces, 2).empty());
    auto typed = MeasuredFaces();
    for (auto& [name, face] : typed)
        for (cube::Cublet& c : face.cubies) c.valid = false;
    EXPECT_TRUE(ui::StickerCertainty(typed, 2).empty());
    // Order 3 needs nine stickers per face, these have four.
    EXPECT_TRUE(ui::StickerCertainty(MeasuredFaces(), 3).empty()) << "faces of another order";
}

}  // namespace
