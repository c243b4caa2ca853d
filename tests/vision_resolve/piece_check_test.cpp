// The piece checks on real cubes (scrambled, held any way) and on readings no cube can give.
#include "vision/resolve/piece_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "cube/rubiks_cube.h"
#include "vision/resolve/sticker_groups.h"
#include "vision/resolve/synthetic/lit_stickers.h"

namespace {

using vision::resolve::check_pieces;
using vision::resolve::sticker_groups;

// Feeds check_pieces with solve strings and compares its verdict with what a real cube can show.
// Random cubes must pass however they are held. Mutation cases start from such a cube, change a
// few stickers through the helpers cycle3, swap2 and swap_pieces, and state whether the result is
// still possible. The sticker positions come from sticker_groups, so the cases name pieces by
// number and not by string index. Malformed strings and the list of bad stickers have tests of
// their own.
std::string scrambled(int n, unsigned seed) {
    std::mt19937 rng(seed);
    return vision::resolve::synth::random_cube(n, rng);
}

TEST(PieceCheck, RealCubesPassInEveryOrientation) {
    for (int n : {2, 3, 4})
        for (unsigned seed = 1; seed <= 20; ++seed) {
            cube::RubiksCube model(scrambled(n, seed), "URFDLB");
            // The turns add up on one model: after "x" the "y" starts from the cube as already
            // turned, so the later entries test combined orientations.
            for (const char* turn : {"", "x", "y", "z", "x'", "y2", "z'"}) {
                model.rotate(turn);
                const std::string input = model.get_facelet_string(true);
                const auto report = check_pieces(input, n);
                EXPECT_TRUE(report.valid) << n << " seed " << seed << ": " << report.reason;
            }
        }
}

// A change to the stickers of a real cube, and whether a real cube can look like that.
struct Mutation {
    const char* name;
    int size;
    std::function<void(std::string&)> apply;
    bool still_real;
};

// Moves the three letters one place round, so U, R, F becomes R, F, U. That is a corner twisted in
// place; three calls restore it.
void cycle3(std::string& s, const std::array<int, 3>& c) {
    const char first = s[c[0]];
    s[c[0]] = s[c[1]];
    s[c[1]] = s[c[2]];
    s[c[2]] = first;
}
// Exchanges the two letters of one edge, which flips it where it stands.
void swap2(std::string& s, const std::array<int, 2>& e) {
    std::swap(s[e[0]], s[e[1]]);
}
// Sticker i of one piece trades with sticker i of the other, so the pieces change places. K is 2
// for edges and 3 for corners.
template <size_t K>
void swap_pieces(std::string& s, const std::array<int, K>& a, const std::array<int, K>& b) {
    for (size_t i = 0; i < K; ++i) std::swap(s[a[i]], s[b[i]]);
}
const auto& corners(int n) {
    return sticker_groups(n).corners;
}
const auto& edges(int n) {
    return sticker_groups(n).edges;
}

class PieceCheckMutation : public ::testing::TestWithParam<Mutation> {};

TEST_P(PieceCheckMutation, Verdict) {
    const Mutation& m = GetParam();
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::string input = scrambled(m.size, seed);
        m.apply(input);
        const auto report = check_pieces(input, m.size);
        EXPECT_EQ(report.valid, m.still_real)
            << m.name << " seed " << seed << ": " << report.reason;
        // A reason is given exactly when the verdict is negative.
        EXPECT_EQ(report.reason.empty(), report.valid);
    }
}

// The verdicts follow the laws of the cube. Exchanging two corners is possible on a 2x2, which has
// no edges or centres to betray it, while on a 3x3 two edges alone cannot trade places. On a 4x4
// two wings can be exchanged, but a single wing cannot be turned over in its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceCheckMutation,
    ::testing::Values(
        Mutation{"2: corner twisted", 2, [](auto& s) { cycle3(s, corners(2)[0]); }, false},
        Mutation{"2: two corners exchanged", 2,
                 [](auto& s) { swap_pieces(s, corners(2)[0], corners(2)[5]); }, true},
        Mutation{"2: corner mirrored", 2,
                 [](auto& s) { std::swap(s[corners(2)[3][1]], s[corners(2)[3][2]]); }, false},
        Mutation{"3: corner twisted", 3, [](auto& s) { cycle3(s, corners(3)[2]); }, false},
        Mutation{"3: two corners twisted opposite ways", 3,
                 [](auto& s) {
                     // One twist forward here and two on the other corner, which equal one back,
                     // add up to 3. Corner twists of a real cube sum to a multiple of 3.
                     cycle3(s, corners(3)[2]);
                     cycle3(s, corners(3)[6]);
                     cycle3(s, corners(3)[6]);
                 },
                 true},
        Mutation{"3: edge flipped", 3, [](auto& s) { swap2(s, edges(3)[4]); }, false},
        Mutation{"3: two edges flipped", 3,
                 [](auto& s) {
                     // Flipped edges come in pairs on a real cube, so two are possible where one
                     // is not.
                     swap2(s, edges(3)[4]);
                     swap2(s, edges(3)[9]);
                 },
                 true},
        Mutation{"3: two edges exchanged", 3,
                 [](auto& s) { swap_pieces(s, edges(3)[1], edges(3)[7]); }, false},
        Mutation{"3: two edges and two corners exchanged", 3,
                 [](auto& s) {
                     // Each exchange alone is an odd permutation. Corners and edges of a 3x3 must
                     // have the same parity, so together they are possible.
                     swap_pieces(s, edges(3)[1], edges(3)[7]);
                     swap_pieces(s, corners(3)[0], corners(3)[3]);
                 },
                 true},
        Mutation{"3: opposite centres exchanged", 3, [](auto& s) { std::swap(s[4], s[31]); },
                 false},
        Mutation{"3: a sticker recoloured", 3, [](auto& s) { s[0] = s[0] == 'U' ? 'R' : 'U'; },
                 false},
        Mutation{"4: corner twisted", 4, [](auto& s) { cycle3(s, corners(4)[1]); }, false},
        Mutation{"4: one wing turned over", 4, [](auto& s) { swap2(s, edges(4)[5]); }, false},
        Mutation{"4: two wings exchanged", 4,
                 [](auto& s) { swap_pieces(s, edges(4)[3], edges(4)[17]); }, true},
        Mutation{"4: two centre stickers exchanged", 4,
                 [](auto& s) {
                     const auto& c = sticker_groups(4).centres;
                     for (size_t j = 1; j < c.size(); ++j)
                         if (s[c[j]] != s[c[0]]) {
                             // Partners of the same colour are passed over, since exchanging equal
                             // letters would change nothing. Centre stickers of a 4x4 move freely,
                             // so the result is still real.
                             std::swap(s[c[0]], s[c[j]]);
                             return;
                         }
                 },
                 true},
        Mutation{"4: a centre and a corner sticker exchanged", 4,
                 [](auto& s) {
                     const int centre = sticker_groups(4).centres[0];
                     for (const auto& c : corners(4))
                         if (s[c[0]] != s[centre]) {
                             // The count of each colour stays right, so only a look at the pieces
                             // can find this one.
                             std::swap(s[c[0]], s[centre]);
                             return;
                         }
                 },
                 false}),
    [](const auto& case_info) {
        // Test names may hold only letters, digits and underscores, so "2: corner twisted" becomes
        // "2__corner_twisted".
        std::string name;
        for (const char* p = case_info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(PieceCheck, MalformedReadingsAreRejectedWithAReason) {
    const std::string solved3 = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
    const struct {
        // In turn: no letters, 53 instead of 54, 54 where order 4 needs 96, an order that is not
        // supported, an unknown letter, and zero bytes that still count towards the length.
        std::string input;
        int size;
    } cases[] = {{"", 3},      {solved3.substr(1), 3},    {solved3, 4},
                 {solved3, 7}, {std::string(54, 'Q'), 3}, {std::string(54, '\0'), 3}};
    for (const auto& c : cases) {
        const auto report = check_pieces(c.input, c.size);
        EXPECT_FALSE(report.valid) << c.input.size() << " letters, order " << c.size;
        EXPECT_FALSE(report.reason.empty());
    }
}

TEST(PieceCheck, BadStickersAreThoseOfPiecesNoCubeHas) {
    // Solved, then the F sticker of edge UF exchanged with the R sticker of corner URF: the
    // edge reads U-R (a second UR edge) and the corner U-F-F.
    std::string input = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
    // U takes 0 to 8, R 9 to 17 and F 18 to 26, so 19 is the top middle of F and 9 the top left of
    // R.
    const int uf_f = 19, urf_r = 9;
    std::swap(input[uf_f], input[urf_r]);
    const auto report = check_pieces(input, 3);
    EXPECT_FALSE(report.valid);
    const std::set<int> bad(report.bad_stickers.begin(), report.bad_stickers.end());
    // 7 and 19 are the changed edge, and 8, 9 and 20 the changed corner. 5 and 10 are the
    // untouched UR edge, which is reported as well because the piece now occurs twice.
    for (int s : {7, 19, 8, 9, 20, 5, 10}) EXPECT_TRUE(bad.count(s)) << "sticker " << s;
    EXPECT_FALSE(bad.count(1)) << "the UB edge is real";
}

}  // namespace
