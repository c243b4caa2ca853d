// Slots, layers and sticker places of the cube views.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/cube_geometry.h"
#include "view_rig.h"

namespace {

using view::Side;
using viewtest::ViewRig;

// Checks the numbering that the cube views rest on, from three directions. The parameterised test
// plays a move and compares the engine's slot list before and after with cycles written out by
// hand. The layer tests check which slots belong to a layer, and the side frame tests check where
// stickers lie and that a place can be turned back into its side, row and column. Slots count from
// the left, then from the back row to the front, then from the top layer down.
struct CycleCase {
    int n;
    std::string move;
    std::vector<std::vector<int>> cycles;  // the cubelet in the first slot goes to the second, ...
};

// Takes one CycleCase per test, so each move runs on a fresh view and failures are reported by
// move.
class Bookkeeping : public ::testing::TestWithParam<CycleCase> {};

// After the move, every cubelet of a cycle sits one step further along it and every other
// cubelet is where it was.
TEST_P(Bookkeeping, MovesCubeletsAlongTheCycles) {
    const CycleCase& c = GetParam();
    ViewRig rig(c.n);
    rig.engine().rotateTime = 0.1f;
    // A copy, because the engine rewrites its own list as the move plays.
    const std::vector<platform::NodeRef> before = rig.engine().cube;
    rig.Play({c.move});
    const std::vector<platform::NodeRef>& after = rig.engine().cube;
    std::set<int> moved;
    for (const auto& cycle : c.cycles)
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            // The modulo closes the cycle. For U on order 3 the cycle 0, 2, 8, 6 sends slot 0 to
            // 2, 2 to 8, 8 to 6 and, by wrapping, 6 to 0.
            const int from = cycle[i], to = cycle[(i + 1) % cycle.size()];
            EXPECT_EQ(after[static_cast<std::size_t>(to)].get(),
                      before[static_cast<std::size_t>(from)].get())
                << c.move << ": slot " << from << " to " << to;
            moved.insert(from);
        }
    // Slots outside the cycles must keep their cubelet. That includes the centre of a turned face,
    // such as slot 4 under U, which only spins in place.
    for (std::size_t s = 0; s < before.size(); ++s) {
        if (moved.count(static_cast<int>(s))) continue;
        EXPECT_EQ(after[s].get(), before[s].get()) << c.move << ": slot " << s << " moved";
    }
}

// An inverse lists the same cycle backwards, and a half turn is written as swaps: U2 exchanges 0
// with 8 and 2 with 6. Uw on order 4 adds slots from 16 to 31, the second layer, to the cycles of
// U.
INSTANTIATE_TEST_SUITE_P(
    Examples, Bookkeeping,
    ::testing::Values(CycleCase{3, "U", {{0, 2, 8, 6}, {1, 5, 7, 3}}},
                      CycleCase{3, "U'", {{6, 8, 2, 0}, {3, 7, 5, 1}}},
                      CycleCase{3, "U2", {{0, 8}, {2, 6}, {1, 7}, {3, 5}}},
                      CycleCase{3, "F", {{6, 8, 26, 24}, {7, 17, 25, 15}}},
                      CycleCase{3, "M", {{1, 7, 25, 19}, {4, 16, 22, 10}}},
                      CycleCase{2, "R", {{1, 5, 7, 3}}},
                      CycleCase{
                          4, "U", {{0, 3, 15, 12}, {1, 7, 14, 8}, {2, 11, 13, 4}, {5, 6, 10, 9}}},
                      CycleCase{4,
                                "Uw",
                                {{0, 3, 15, 12},
                                 {1, 7, 14, 8},
                                 {2, 11, 13, 4},
                                 {5, 6, 10, 9},
                                 {16, 19, 31, 28},
                                 {17, 23, 30, 24},
                                 {18, 27, 29, 20}}}),
    [](const ::testing::TestParamInfo<CycleCase>& case_info) {
        // Test names may not contain an apostrophe, so it becomes an i: U' on order 3 is named
        // n3_Ui.
        std::string name = "n" + std::to_string(case_info.param.n) + "_";
        for (char c : case_info.param.move) name += c == '\'' ? 'i' : c;
        return name;
    });

TEST(Layers, MembersLeaveOutTheInside) {
    // M has nine positions, but slot 13 is the core of the cube (9 + 3 + 1), which leaves eight.
    EXPECT_EQ(view::layer_slots(3, view::Layer::M).size(), 8u);
    for (view::Layer l : {view::Layer::M, view::Layer::E, view::Layer::S})
        for (int slot : view::layer_slots(3, l)) EXPECT_NE(slot, 13);
    // A wide layer's own pivot carries the twelve outer slots of the second layer.
    const std::vector<int> ring = view::layer_slots(4, view::Layer::Uw);
    EXPECT_EQ(ring.size(), 12u);
    // These are the slots of order 4 whose layer, row and column are all 1 or 2; 21, for instance,
    // is 16 + 4 + 1.
    for (int interior : {21, 22, 25, 26, 37, 38, 41, 42})
        for (view::Layer l : view::all_layers())
            for (int slot : view::layer_slots(4, l)) ASSERT_NE(slot, interior);
}

// Each side is read as the sticker model reads it: row 0 lies next to one neighbour,
// column 0 next to another.
TEST(SideFrames, RowAndColumnZeroLieNextToTheModelsNeighbours) {
    struct Row {
        Side side, row0_next_to, col0_next_to;
    };
    const Row table[] = {
        {Side::U, Side::B, Side::L}, {Side::L, Side::U, Side::B}, {Side::F, Side::U, Side::L},
        {Side::R, Side::U, Side::F}, {Side::B, Side::U, Side::R}, {Side::D, Side::F, Side::L},
    };
    for (int n = 2; n <= 4; ++n)
        for (const Row& r : table) {
            const view::StickerPlace first = view::sticker_place(n, r.side, 0, 0);
            // Cubelets are one unit wide and centred on the origin, so the outermost centres lie
            // at 0.5, 1 and 1.5 for orders 2, 3 and 4. Reaching that distance along a neighbour's
            // normal means the sticker touches that neighbour's edge.
            const float edge = static_cast<float>(n) * 0.5f - 0.5f;
            EXPECT_FLOAT_EQ(glm::dot(first.centre, view::side_frame(r.row0_next_to).normal), edge)
                << view::side_letter(r.side) << " row 0, n = " << n;
            EXPECT_FLOAT_EQ(glm::dot(first.centre, view::side_frame(r.col0_next_to).normal), edge)
                << view::side_letter(r.side) << " column 0, n = " << n;
        }
}

TEST(SideFrames, EveryStickerIsFoundWhereItWasPlaced) {
    for (int n = 2; n <= 4; ++n)
        for (int k = 0; k < view::kSideCount; ++k)
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const auto place = view::sticker_place(n, static_cast<Side>(k), r, c);
                    EXPECT_FALSE(view::is_interior(n, place.slot));
                    // The lookup gets only normal and centre, so side, row and column must be
                    // recovered from geometry alone.
                    const auto at = view::sticker_at(n, place.normal, place.centre);
                    ASSERT_TRUE(at);
                    EXPECT_EQ(static_cast<int>(at->side), k);
                    EXPECT_EQ(at->row, r);
                    EXPECT_EQ(at->col, c);
                }
}

}  // namespace
