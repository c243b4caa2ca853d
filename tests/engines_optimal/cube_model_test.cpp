// The piece model: coordinates, turns against the sticker model, reading facelets, rotations.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "cube/rubiks_cube.h"
#include "engines/optimal/cubie.h"
#include "engines/optimal/edge_classes.h"
#include "engines/optimal/move_tables.h"

namespace {

using namespace Optimal;

std::string solved_stickers() {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(9, c);
    return s;
}

TEST(OptimalCubie, EveryCoordinateValueReadsBackAsSet) {
    struct Coordinate {
        const char* name;
        int count;
        void (Cubie::*set)(int);
        int (Cubie::*get)() const;
    };
    const Coordinate coordinates[] = {
        {"twist", kTwists, &Cubie::set_twist, &Cubie::twist},
        {"flip", kFlips, &Cubie::set_flip, &Cubie::flip},
        {"slice", kSlices, &Cubie::set_slice, &Cubie::slice},
        {"slice sorted", kSlicesSorted, &Cubie::set_slice_sorted, &Cubie::slice_sorted},
        {"corner perm", kCornerPerms, &Cubie::set_corner_perm, &Cubie::corner_perm},
    };
    for (const Coordinate& c : coordinates) {
        for (int v = 0; v < c.count; v++) {
            Cubie cube;
            (cube.*c.set)(v);
            ASSERT_EQ((cube.*c.get)(), v) << c.name;
        }
    }
    const Cubie solved;
    EXPECT_EQ(solved.slice(), kSolvedSlice);
    EXPECT_EQ(solved.slice_sorted(), kSolvedSliceSorted);
    EXPECT_EQ(solved.twist() + solved.flip() + solved.corner_perm(), 0);
}

TEST(OptimalCubie, TurnsAgreeWithTheStickerModel) {
    const char* scrambles[] = {"R", "U2", "F'", "R U F' L D2 B", "B' L2 D R' F2 U D' L B2 R"};
    for (const char* text : scrambles) {
        cube::RubiksCube stickers(solved_stickers(), "URFDLB");
        Cubie pieces;
        std::istringstream words(text);
        for (std::string w; words >> w;) {
            stickers.rotate(w);
            int m = 0;
            while (move_name(m) != w) m++;
            pieces = pieces * move_cubes()[m];
        }
        Cubie read;
        ASSERT_EQ(from_facelets(stickers.get_facelet_string(false), read), 0) << text;
        EXPECT_TRUE(read == pieces) << text;
        EXPECT_TRUE(pieces * pieces.inverse() == Cubie{}) << text;
    }
}

TEST(OptimalCubie, FaceletsThatAreNoCubeNameTheirFault) {
    const std::string solved = solved_stickers();
    auto with = [&](std::initializer_list<std::pair<int, char>> changes) {
        std::string s = solved;
        for (auto [i, c] : changes) s[static_cast<size_t>(i)] = c;
        return s;
    };
    const std::pair<std::string, int> cases[] = {
        {solved.substr(1), -1},                                  // 53 letters
        {with({{0, 'R'}}), -1},                                  // ten R, eight U
        {with({{0, 'X'}}), -1},                                  // a letter of no centre
        {with({{7, 'F'}, {19, 'U'}}), -3},                       // the UF edge flipped
        {with({{8, 'R'}, {9, 'F'}, {20, 'U'}}), -5},             // the URF corner twisted
        {with({{5, 'F'}, {10, 'U'}, {7, 'R'}, {19, 'U'}}), -6},  // UR and UF exchanged
        {with({{5, 'U'}, {10, 'U'}}), -1},                       // colour counts first
    };
    for (const auto& [facelets, code] : cases) {
        Cubie c;
        EXPECT_EQ(from_facelets(facelets, c), code) << facelets;
    }
}

TEST(OptimalCubie, RotationsMapTurnsToTurnsOfTheRightAxes) {
    const auto& moves = move_cubes();
    auto move_of = [&](const Cubie& c) {
        for (int m = 0; m < kMoves; m++)
            if (moves[m] == c) return m;
        return -1;
    };
    for (int s = 0; s < kSyms; s++) {
        EXPECT_TRUE(sym_cubes()[s] * sym_cubes()[sym_inverse()[s]] == Cubie{});
        for (int m = 0; m < kMoves; m++) {
            const int image = move_of(conjugate(moves[m], s));
            ASSERT_GE(image, 0) << s << " " << m;
            // U and D turns stay on the U-D axis.
            EXPECT_EQ(image / 3 % 3 == 0, m / 3 % 3 == 0) << s << " " << m;
        }
    }
    const MoveTables& t = MoveTables::get();
    // A U turn seen along the three axes is a turn of each axis once.
    std::set<int> axes;
    for (int k = 0; k < 3; k++) axes.insert(t.axis_move[k][0] / 3 % 3);
    EXPECT_EQ(axes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(t.axis_move[0][0], 0);
    const Cubie& a = axis_cube();
    EXPECT_TRUE(a * a * a == Cubie{});
}

// Each raw value's class and rotation lead to the class's own value, equal cubes by rotation
// share a class, and the class count is just over an eighth of the raw values.
void expect_sound_classes(EdgeClasses::Slice kind, int samples) {
    const EdgeClasses& e = EdgeClasses::get(kind);
    const uint32_t raws = static_cast<uint32_t>(e.slices()) * kFlips;
    EXPECT_GT(e.classes(), raws / kSyms);
    EXPECT_LT(e.classes(), raws / kSyms + raws / 100);
    std::mt19937 rng(11);
    auto raw_of = [&](const Cubie& c) {
        return static_cast<uint32_t>(e.slice_of(c)) * kFlips + static_cast<uint32_t>(c.flip());
    };
    for (int n = 0; n < samples; n++) {
        Cubie c;
        for (int i = 0; i < 30; i++) c = c * move_cubes()[rng() % kMoves];
        const uint32_t cls = e.class_of(e.slice_of(c), c.flip());
        ASSERT_LT(cls >> 3, e.classes());
        EXPECT_EQ(raw_of(conjugate(c, static_cast<int>(cls & 7))), e.rep(cls >> 3));
        const int s = static_cast<int>(rng() % kSyms);
        EXPECT_EQ(e.class_of(e.slice_of(conjugate(c, s)), conjugate(c, s).flip()) >> 3, cls >> 3);
        // The stabiliser holds exactly the rotations that leave the class's own value.
        Cubie rep;
        if (kind == EdgeClasses::Slice::Sorted)
            rep.set_slice_sorted(static_cast<int>(e.rep(cls >> 3) / kFlips));
        else
            rep.set_slice(static_cast<int>(e.rep(cls >> 3) / kFlips));
        rep.set_flip(static_cast<int>(e.rep(cls >> 3) % kFlips));
        for (int r = 0; r < kSyms; r++)
            EXPECT_EQ(e.stabiliser(cls >> 3) >> r & 1, raw_of(conjugate(rep, r)) == raw_of(rep));
    }
    // A turn of the slice coordinate agrees with the turn of the cube.
    for (int n = 0; n < samples; n++) {
        Cubie c;
        for (int i = 0; i < 20; i++) c = c * move_cubes()[rng() % kMoves];
        const int m = static_cast<int>(rng() % kMoves);
        EXPECT_EQ(e.slice_move(e.slice_of(c), m), e.slice_of(c * move_cubes()[m]));
    }
}

TEST(OptimalEdgeClasses, PlacesOnlyAndWithOrder) {
    expect_sound_classes(EdgeClasses::Slice::Places, 2000);
    expect_sound_classes(EdgeClasses::Slice::Sorted, 2000);
}

}  // namespace
