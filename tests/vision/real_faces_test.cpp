// Real phone photos of faces of six cubes (stickerless, white plastic, black plastic): the
// scan's road finds most of each kind's grids and never accepts a grid that is not the face's.
#include <gtest/gtest.h>

#include "real_faces.h"

namespace {

TEST(RealFaces, AReadingMatchesTheLabelInAnyTurnOnly) {
    const std::string truth = "UURFDLBBF";  // rows UUR / FDL / BBF
    const struct {
        const char* read;
        bool same;
    } cases[] = {
        {"UURFDLBBF", true},   // as labelled
        {"BFUBDUFLR", true},   // a quarter turn clockwise
        {"FBBLDFRUU", true},   // half a turn
        {"RLFUDBUFB", true},   // three quarters
        {"RUULDFFBB", false},  // mirrored
        {"UURFDLBBU", false},  // one sticker wrong
        {"UURF", false},       // another order
    };
    for (const auto& c : cases)
        EXPECT_EQ(real_faces::same_face_turned(c.read, truth, 3), c.same) << c.read;
    EXPECT_EQ(real_faces::reader_letters("wyrogb"), "UDRLFB");
    EXPECT_THROW(real_faces::reader_letters("wx"), std::runtime_error);
}

struct KindFigures {
    const char* kind;
    int photos;
    double grid_share;   // least share of photos whose grid is found right
    double whole_share;  // least share read whole, colours too
};

void PrintTo(const KindFigures& f, std::ostream* out) {
    *out << f.kind;
}

class RealFacesOfKind : public ::testing::TestWithParam<KindFigures> {};

// The least shares sit below today's figures: a guard against losing what is read now. Colour
// misreads are not judged here; an accepted grid that is not the face's is never allowed.
TEST_P(RealFacesOfKind, GridsAreRightOrRefused) {
    const KindFigures& want = GetParam();
    auto photos = real_faces::load(std::string(CUBEWISE_TEST_DATA) + "/real-faces");
    std::erase_if(photos, [&](const real_faces::Photo& p) { return p.kind != want.kind; });
    const auto tallies =
        real_faces::score(photos, [](const cv::Mat& m) { return vision::read_face(m); });
    const auto& t = tallies.at(want.kind);
    // The grids, whatever the colours: a face refused only for an unsure colour has its grid.
    vision::ReadFaceOptions any_colour;
    any_colour.refuse_unsure = false;
    const auto grid_tallies = real_faces::score(
        photos, [&](const cv::Mat& m) { return vision::read_face(m, any_colour); });
    const auto& grids = grid_tallies.at(want.kind);
    EXPECT_EQ(t.photos(), want.photos);
    EXPECT_EQ(grids.wrong_grid, 0);
    EXPECT_GE(grids.grid_right, want.grid_share * t.photos());
    EXPECT_GE(t.whole, want.whole_share * t.photos());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealFacesOfKind,
                         ::testing::Values(KindFigures{"stickerless", 33, 0.85, 0.72},
                                           KindFigures{"white", 15, 0.9, 0.7},
                                           KindFigures{"black", 11, 0.9, 0.9}),
                         [](const auto& p) { return std::string(p.param.kind); });

}  // namespace
