// The sticker groups checked against an independent 3D layout of the solve input.
#include "vision/resolve/sticker_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using vision::resolve::sticker_groups;
using Vec = std::array<int, 3>;  // x right, y up, z front; stickers at +-n on one axis

// The position and outward normal of a solve input sticker, from the face table: U seen from
// above (row 0 next to B, column 0 next to L), D from below (row 0 next to F), F, R, B, L from
// outside (row 0 next to U; column 0 next to L, F, R, B in turn).
struct Placed {
    Vec pos, normal;
};

Placed place(int index, int n) {
    const int s = n * n, face = index / s, r = (index % s) / n, c = index % n;
    const int lo = -(n - 1), hi = n - 1;
    switch (face) {
        case 0:
            return {{lo + 2 * c, n, lo + 2 * r}, {0, 1, 0}};  // U
        case 1:
            return {{n, hi - 2 * r, hi - 2 * c}, {1, 0, 0}};  // R
        case 2:
            return {{lo + 2 * c, hi - 2 * r, n}, {0, 0, 1}};  // F
        case 3:
            return {{lo + 2 * c, -n, hi - 2 * r}, {0, -1, 0}};  // D
        case 4:
            return {{-n, hi - 2 * r, lo + 2 * c}, {-1, 0, 0}};  // L
        default:
            return {{hi - 2 * c, hi - 2 * r, -n}, {0, 0, -1}};  // B
    }
}

// The centre of the piece a sticker sits on.
Vec piece_of(int index, int n) {
    Placed p = place(index, n);
    for (int k = 0; k < 3; ++k) p.pos[k] -= p.normal[k];
    return p.pos;
}

int det(const Vec& a, const Vec& b, const Vec& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

class StickerGroupsTest : public ::testing::TestWithParam<int> {};

TEST_P(StickerGroupsTest, EveryStickerOnceAndEachGroupOnePiece) {
    const int n = GetParam();
    const auto& g = sticker_groups(n);
    EXPECT_EQ(g.corners.size(), 8u);
    EXPECT_EQ(g.edges.size(), static_cast<size_t>(12 * (n - 2)));
    EXPECT_EQ(g.centres.size(), static_cast<size_t>(6 * (n - 2) * (n - 2)));

    std::set<int> seen;
    std::set<Vec> pieces;
    auto take = [&](auto group) {
        for (int s : group) {
            EXPECT_TRUE(seen.insert(s).second) << "sticker " << s << " in two groups";
            EXPECT_EQ(piece_of(s, n), piece_of(group[0], n)) << "sticker " << s;
        }
        EXPECT_TRUE(pieces.insert(piece_of(group[0], n)).second);
    };
    for (const auto& c : g.corners) take(c);
    for (const auto& e : g.edges) take(e);
    for (int c : g.centres) take(std::array<int, 1>{c});
    EXPECT_EQ(seen.size(), static_cast<size_t>(6 * n * n));
}

TEST_P(StickerGroupsTest, CornersStartOnUOrDAndRunClockwise) {
    const int n = GetParam();
    for (const auto& c : sticker_groups(n).corners) {
        EXPECT_NE(place(c[0], n).normal[1], 0) << "corner at " << c[0];
        // Seen from outside, clockwise means a negative determinant of the three normals.
        EXPECT_EQ(det(place(c[0], n).normal, place(c[1], n).normal, place(c[2], n).normal), -1)
            << "corner at " << c[0];
    }
}

TEST_P(StickerGroupsTest, EdgeOrder) {
    const int n = GetParam();
    const auto& g = sticker_groups(n);
    EXPECT_EQ(g.edges_keep_order, n == 4);
    if (n != 3) return;
    for (const auto& e : g.edges) {
        const Vec first = place(e[0], n).normal;
        const bool on_u_or_d = first[1] != 0;
        const bool other_on_u_or_d = place(e[1], n).normal[1] != 0;
        EXPECT_TRUE(on_u_or_d || (!other_on_u_or_d && first[2] != 0)) << "edge at " << e[0];
    }
}

TEST(StickerGroups, UrfCornerOfTheThreeCube) {
    // U row 2 column 2, R row 0 column 0, F row 0 column 2.
    const std::array<int, 3> urf{8, 9, 20};
    const auto& corners = sticker_groups(3).corners;
    EXPECT_NE(std::find(corners.begin(), corners.end(), urf), corners.end());
}

TEST(StickerGroups, OtherOrdersAreRejected) {
    for (int n : {0, 1, 5}) EXPECT_THROW(sticker_groups(n), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Orders, StickerGroupsTest, ::testing::Values(2, 3, 4));

}  // namespace
