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

struct MoveCase {
    std::string view_move;   // as the view's queue takes it
    std::string model_move;  // the same turn in the model's notation
};

std::vector<MoveCase> with_suffixes(const std::string& view_base, const std::string& model_base) {
    return {{view_base, model_base},
            {view_base + "'", model_base + "'"},
            {view_base + "2", model_base + "2"}};
}

// Every move each size plays, with its meaning on the model.
std::vector<MoveCase> moves_of(int n) {
    std::vector<MoveCase> out;
    auto add = [&out](std::vector<MoveCase> more) {
        out.insert(out.end(), more.begin(), more.end());
    };
    for (const char* f : {"U", "D", "F", "B", "L", "R"}) add(with_suffixes(f, f));
    add(with_suffixes("x", "x"));
    add(with_suffixes("y", "y"));
    add({{"z", "z"}, {"z'", "z'"}});
    if (n == 3) {
        // Slices turn as the side they follow: M as L, E as D, S as F.
        add(with_suffixes("M", "2L"));
        add(with_suffixes("E", "2D"));
        add(with_suffixes("S", "2F"));
        add(with_suffixes("u", "Uw"));
        add(with_suffixes("r", "Rw"));
        add(with_suffixes("l", "Lw"));
    }
    if (n == 2) {
        // No middle layer: the two-layer moves turn the outer layer alone.
        add(with_suffixes("u", "U"));
        add(with_suffixes("r", "R"));
        add(with_suffixes("l", "L"));
    }
    if (n == 4)
        for (const char* f : {"Uw", "Dw", "Fw", "Bw", "Lw", "Rw"}) add(with_suffixes(f, f));
    return out;
}

std::string shown(const cube::RubiksCube& model) {
    return model.state.substr(1);
}

class ModelAgreement : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgreement, EveryMoveTurnsTheSameStickersAsTheModel) {
    const int n = GetParam();
    ViewRig rig(n);
    cube::RubiksCube model(viewtest::solved_input(n), "URFDLB");
    for (const char* m : {"R", "U'", "F2", "L", "D", "B'", "R2", "U"}) model.rotate(m);
    rig.Paint(model);
    ASSERT_EQ(rig.Read(), shown(model));
    rig.engine().rotateTime = 0.1f;
    for (const MoveCase& m : moves_of(n)) {
        rig.Play({m.view_move});
        model.rotate(m.model_move);
        ASSERT_EQ(rig.Read(), shown(model)) << "after " << m.view_move;
    }
}

TEST_P(ModelAgreement, ARandomSequenceQueuedAtOnceEndsLikeTheModel) {
    const int n = GetParam();
    ViewRig rig(n);
    cube::RubiksCube model(viewtest::solved_input(n), "URFDLB");
    rig.Paint(model);
    const std::vector<MoveCase> moves = moves_of(n);
    std::mt19937 rng(static_cast<unsigned>(1000 + n));
    std::vector<std::string> sequence;
    for (int i = 0; i < 120; ++i) {
        const MoveCase& m = moves[rng() % moves.size()];
        sequence.push_back(m.view_move);
        model.rotate(m.model_move);
    }
    rig.engine().rotateTime = 0.07f;
    rig.Play(sequence);
    EXPECT_EQ(rig.Read(), shown(model));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModelAgreement, ::testing::Values(2, 3, 4));

}  // namespace
