// The optimal search on tables filled to a few turns: shallow cubes solved in the fewest turns,
// the tables equal for cubes equal by symmetry, cancelling, and faulty input.
#include "engines/optimal/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <sstream>

#include "engines/optimal/move_tables.h"
#include "small_tables.h"

namespace {

using namespace Optimal;
using optimal_test::scrambled;
using optimal_test::small_tables;

bool solves(const Cubie& start, const std::vector<int>& moves) {
    Cubie c = start;
    for (int m : moves) c = c * move_cubes()[m];
    return c == Cubie{};
}

Cubie cube_of(const char* text) {
    Cubie c;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        int m = 0;
        while (m < kMoves && move_name(m) != w) m++;
        c = c * move_cubes()[m];
    }
    return c;
}

// Whether some sequence of exactly `left` turns solves c (every sequence tried).
bool any_solution(const Cubie& c, int left, int last = -1) {
    if (left == 0) return c == Cubie{};
    for (int m = 0; m < kMoves; m++)
        if (m / 3 != last && any_solution(c * move_cubes()[m], left - 1, m / 3)) return true;
    return false;
}

// The depth's tree is split deeper while its subtrees are few for the threads: shallow and
// deeper cubes alike get a shortest solution.
TEST(OptimalSearch, ShallowCubesGetTheirShortestSolution) {
    std::mt19937 rng(3);
    Search search(small_tables());
    search.threads = 3;
    for (int length = 0; length <= 9; length++) {
        for (int n = 0; n < 3; n++) {
            const Cubie c = scrambled(rng, length);
            const std::vector<int> found = search.solve(c);
            ASSERT_FALSE(search.cancelled());
            EXPECT_TRUE(solves(c, found)) << length;
            EXPECT_LE(static_cast<int>(found.size()), length);
            // Up to four turns every shorter sequence is tried: none solves.
            if (found.size() > 4) continue;
            for (int shorter = 0; shorter < static_cast<int>(found.size()); shorter++) {
                EXPECT_FALSE(any_solution(c, shorter)) << length << " " << shorter;
            }
        }
    }
}

// Cubes that rotations keep are searched from fewer first turns; none loses its shortest
// solution (none shorter than the turns that made it, up to five turns tried by brute force).
TEST(OptimalSearch, CubesThatRotationsKeepGetTheirShortestSolution) {
    const struct {
        const char* turns;
        int length;
    } cases[] = {{"R2 L2 U2 D2 F2 B2", 6},
                 {"U2 D2 R2 L2", 4},
                 {"U D' R L' F B' U D'", 8},
                 {"U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 20}};
    Search search(small_tables());
    search.threads = 3;
    for (const auto& [turns, length] : cases) {
        if (length > 8) {  // the superflip: only its symmetry, no search on small tables
            EXPECT_EQ(Search::symmetries_of(cube_of(turns)), 24);
            continue;
        }
        const Cubie c = cube_of(turns);
        const std::vector<int> found = search.solve(c);
        EXPECT_GT(search.symmetries(), 1) << turns;
        EXPECT_TRUE(solves(c, found)) << turns;
        EXPECT_LE(static_cast<int>(found.size()), length) << turns;
        const int tried = std::min<int>(static_cast<int>(found.size()), 6);
        for (int shorter = 0; shorter < tried; shorter++)
            EXPECT_FALSE(any_solution(c, shorter)) << turns << ": " << shorter << " turns solve it";
    }
    std::mt19937 rng(2);
    EXPECT_EQ(Search::symmetries_of(scrambled(rng, 12)), 1);
}

TEST(OptimalSearch, TextInAndOut) {
    Search search(small_tables());
    std::string solved;
    for (char c : std::string("URFDLB")) solved += std::string(9, c);
    EXPECT_EQ(search.solve(solved), "");
    std::string flipped = solved;
    std::swap(flipped[7], flipped[19]);  // the UF edge flipped
    EXPECT_EQ(search.solve(flipped), "Error 3");
    EXPECT_EQ(search.solve("UUU"), "Error 1");
    // F R: the sticker string of F then R, solved as R' F'.
    Cubie c = move_cubes()[6] * move_cubes()[3];
    const std::vector<int> moves = search.solve(c);
    EXPECT_EQ(moves, (std::vector<int>{5, 8}));
}

TEST(OptimalSearch, CancelStopsTheSearch) {
    std::mt19937 rng(9);
    const Cubie c = scrambled(rng, 12);
    std::atomic<bool> cancel{true};
    Search search(small_tables());
    search.cancel = &cancel;
    EXPECT_TRUE(search.solve(c).empty());
    EXPECT_TRUE(search.cancelled());
    std::string text;
    for (char ch : std::string("URFDLB")) text += std::string(9, ch);
    text[0] = 'X';
    EXPECT_EQ(search.solve(text), "Error 1");  // bad input is told before any search
}

TEST(OptimalTables, DistancesAreExactAndFollowTheTurns) {
    // Within the filled depth the distances are exact: cubes equal by rotation agree, a turn
    // changes each by at most one, and reading a child's two bits next to its parent's exact
    // distance gives the child's exact distance.
    const Tables& tables = small_tables();
    const auto& moves = move_cubes();
    std::mt19937 rng(5);
    for (int n = 0; n < 200; n++) {
        std::vector<int> turns;
        Cubie c = scrambled(rng, 8, &turns);
        Cubie walk;
        int edge = 0, corners = 0;
        for (int i = 0; i < 8; i++) {
            walk = walk * moves[turns[i]];
            const int edge_now = tables.edge_distance(walk);
            const int corners_now = tables.corner_distance(walk);
            ASSERT_GE(edge_now, 0);
            ASSERT_GE(corners_now, 0);
            EXPECT_LE(edge_now, std::min(i + 1, optimal_test::kSmallDepth + 1));
            EXPECT_LE(std::abs(edge_now - edge), 1);
            EXPECT_LE(std::abs(corners_now - corners), 1);
            EXPECT_EQ(tables.edges().next_to(
                          tables.edge_entry(walk.twist(), walk.flip(), walk.slice()), edge),
                      edge_now);
            EXPECT_EQ(
                tables.corners().next_to(
                    static_cast<uint64_t>(walk.corner_perm()) * kTwists + walk.twist(), corners),
                corners_now);
            edge = edge_now;
            corners = corners_now;
        }
        EXPECT_TRUE(walk == c);
        for (int s = 0; s < kSyms; s++) EXPECT_EQ(tables.edge_distance(conjugate(c, s)), edge);
    }
    // One turn from solved is one away in both tables, or zero where the turn keeps the group.
    for (int m = 0; m < kMoves; m++) {
        // U and D turns and half turns keep the orientations and the slice edges' places.
        const bool keeps = m / 3 % 3 == 0 || m % 3 == 1;
        EXPECT_EQ(tables.edge_distance(moves[m]), keeps ? 0 : 1) << m;
        EXPECT_EQ(tables.corner_distance(moves[m]), 1) << m;
    }
    EXPECT_EQ(tables.check(), "");
    EXPECT_EQ(tables.edges().floor(), optimal_test::kSmallDepth + 1);
}

}  // namespace
