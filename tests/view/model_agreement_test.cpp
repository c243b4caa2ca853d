// The view against the sticker model: the same moves on both must leave the same colours
// on every sticker.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cube/rubiks_cube.h"
#include "view_rig.h"

namespace {

using viewtest::ViewRig;

// Every move each size plays, in each of its turns; the view and the model take the same text.
std::vector<std::string> moves_of(int n) {
    // Sixteen texts go to every size. The last one carries the order as its layer number, such as
    // "3U" on a cube of order 3, and so names the layer on the far side.
    std::vector<std::string> bases = {
        "U", "D", "F", "B", "L",  "R",  "x",  "y",
        "z", "u", "r", "f", "Dw", "Lw", "Bw", std::to_string(n) + "U"};
    if (n == 3)
        for (const char* b : {"M", "E", "S", "2R", "2U", "2B", "3Fw"}) bases.push_back(b);
    if (n == 4)
        for (const char* b : {"4Rw", "l", "d", "b"}) bases.push_back(b);
    std::vector<std::string> out;
    for (const std::string& b : bases)
        for (const char* turn : {"", "'", "2"}) out.push_back(b + turn);
    return out;
}

std::string shown(const cube::RubiksCube& model) {
    return model.state.substr(1);
}

class ModelAgreement : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgreement, EveryMoveTurnsTheSameStickersAsTheModel) {
    const int n = GetParam();
    ViewRig rig(n);
    cube::RubiksCube model(cube::solved_state(n), "URFDLB");
    // The scramble matters: on a solved cube a turning face looks the same before and after, so
    // stickers misplaced within it would go unnoticed.
    for (const char* m : {"R", "U'", "F2", "L", "D", "B'", "R2", "U"}) model.rotate(m);
    rig.Paint(model);
    // View and model must agree before the first move, so that a later difference can be blamed on
    // a move.
    ASSERT_EQ(rig.Read(), shown(model));
    rig.engine().rotateTime = 0.1f;
    for (const std::string& m : moves_of(n)) {
        rig.Play({m});
        model.rotate(m);
        // Moves pile up on both sides without a reset, so the test stops at the first difference;
        // the later ones would only repeat it.
        ASSERT_EQ(rig.Read(), shown(model)) << "after " << m;
    }
}

TEST_P(ModelAgreement, ARandomSequenceQueuedAtOnceEndsLikeTheModel) {
    const int n = GetParam();
    ViewRig rig(n);
    cube::RubiksCube model(cube::solved_state(n), "URFDLB");
    rig.Paint(model);
    const std::vector<std::string> moves = moves_of(n);
    // The seed depends only on the order, so a failing sequence comes back on each run.
    std::mt19937 rng(static_cast<unsigned>(1000 + n));
    std::vector<std::string> sequence;
    for (int i = 0; i < 120; ++i) {
        const std::string& m = moves[rng() % moves.size()];
        sequence.push_back(m);
        model.rotate(m);
    }
    rig.engine().rotateTime = 0.07f;
    // The model has already made all 120 moves; the view gets them in one queue and is compared
    // once, at the end.
    rig.Play(sequence);
    EXPECT_EQ(rig.Read(), shown(model));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModelAgreement, ::testing::Values(2, 3, 4));

}  // namespace
