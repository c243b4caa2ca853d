/*
 * Scrambles 2x2x2 cubes and checks the solver's search, its move texts and its refusals. Stickers
 * from scrambled go through start_pattern and goal_pattern, and the fast search and
 * reference_search must return the same codes for that pair. Other tests run solve and replay the
 * recorded moves on a plain RubiksCube, so the verdict does not rest on the solver's own
 * bookkeeping. The rest feed in cubes that are already solved or cannot be solved, or codes
 * without a move, and expect an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>

#include "base/log.h"
#include "cube/rubiks_cube_222.h"

namespace {

using cube::RubiksCube;
using cube::RubiksCube222;
using Moves = std::vector<std::string>;

const std::string kSolved = "UUUURRRRFFFFDDDDLLLLBBBB";

std::string scrambled(const Moves& moves) {
    RubiksCube c(kSolved, "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

// The search as first written: every stage re-expands every stored pattern, in insertion
// order, with string patterns. Kept as the reference for the faster search.
struct OrderedMap {
    // Kept in order of first insertion, because that order decides which meeting point the search
    // finds first. Nothing is erased, so the indices held in where stay right.
    std::vector<std::pair<std::string, std::vector<int>>> entries;
    std::unordered_map<std::string, size_t> where;
    void set(const std::string& key, std::vector<int> value) {
        auto it = where.find(key);
        if (it == where.end()) {
            where.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
        } else {
            // A later path for a known pattern replaces the old one but keeps its place in the
            // order. Both effects reach the final codes.
            entries[it->second].second = std::move(value);
        }
    }
    // Gives null for an unknown key. The pointer leads into entries, so a later set that adds a
    // key can leave it dangling.
    const std::vector<int>* get(const std::string& key) const {
        auto it = where.find(key);
        return it == where.end() ? nullptr : &entries[it->second].second;
    }
};

RubiksCube222::SearchResult reference_search(const std::string& start, const std::string& goal) {
    OrderedMap dirs[2];
    dirs[0].set(start, {});
    dirs[1].set(goal, {});
    // Each stage extends one side by one code: side 0 from the start, side 1 from the goal. Every
    // stored pattern is stored again at k = 0 with a longer path, so all paths of a side have
    // equal length; after two stages on side 0 each holds two codes.
    for (int d : RubiksCube222::half) {
        OrderedMap& cur = dirs[d];
        OrderedMap fresh;
        const auto snapshot = cur.entries;
        for (const auto& [entry, path] : snapshot) {
            std::string pos = entry;
            for (int k = 0; k < 12; ++k) {
                // For d = 0 the index is always 0, while for d = 1 it cycles through 0, 1, 2, 3 as
                // k grows. The goal side needs its own codes because its path is walked backwards
                // in the result.
                const int q = RubiksCube222::quarter[static_cast<size_t>((k * d) % 4)];
                auto p = path;
                p.push_back(k - q);
                fresh.set(pos, p);
                // Patterns are tested as they are made, before any turn at k = 0, so a start equal
                // to the goal meets in the first stage and yields a single code.
                if (dirs[1 - d].get(pos)) {
                    // The merge has to come before the lookups below: until then pos may be
                    // missing from this side, or be there with the shorter path of an earlier
                    // stage.
                    for (const auto& [key, value] : fresh.entries) cur.set(key, value);
                    RubiksCube222::SearchResult r{true, *dirs[0].get(pos)};
                    const auto& back = *dirs[1].get(pos);
                    // The goal side's path was recorded from the goal outwards, so it is appended
                    // in reverse to lead from the meeting point to the goal.
                    r.codes.insert(r.codes.end(), back.rbegin(), back.rend());
                    return r;
                }
                std::string next(24, ' ');
                // The table names sources: place j takes the sticker from place wtf[k][j].
                for (int j = 0; j < 24; ++j)
                    next[static_cast<size_t>(j)] = pos[static_cast<size_t>(
                        RubiksCube222::wtf[static_cast<size_t>(k)][static_cast<size_t>(j)])];
                pos = next;
            }
        }
        // Merged only after the whole stage, so patterns found in it are first expanded the next
        // time this side has its turn.
        for (const auto& [key, value] : fresh.entries) cur.set(key, value);
    }
    return {};
}

TEST(Cube222, SearchGivesTheSameCodesAsTheReference) {
    std::mt19937 rng(2222);
    const Moves faces = {"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'",
                         "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};
    for (int i = 0; i < 100; ++i) {
        Moves scramble;
        for (int k = 0; k < 25; ++k) scramble.push_back(faces[rng() % faces.size()]);
        const std::string f = scrambled(scramble);
        const auto start = RubiksCube222::start_pattern(f);
        const auto goal = RubiksCube222::goal_pattern(f);
        const auto fast = RubiksCube222::search(start, goal);
        const auto ref = reference_search(start, goal);
        ASSERT_EQ(fast.found, ref.found) << f;
        // Equal length is not enough: among several shortest solutions both searches must settle
        // on the same one.
        ASSERT_EQ(fast.codes, ref.codes) << f;
    }
}

TEST(Cube222, SolvesWithShortestRufMoves) {
    const std::pair<Moves, Moves> table[] = {
        {{"R"}, {"R'"}},
        {{"R", "U"}, {"U'", "R'"}},
        {{"L"}, {"R'"}},
    };
    // R then U is undone in reverse order, U' then R'. L is answered by R' because the two
    // together turn the whole cube, which leaves it solved but held differently.
    for (const auto& [scramble, expected] : table) {
        RubiksCube222 c(scrambled(scramble), "URFDLB");
        c.sanity_check();
        c.solve();
        EXPECT_EQ(c.solution, expected) << scramble[0];
    }
}

TEST(Cube222, RandomCubesEndSolvedWithoutRotations) {
    std::mt19937 rng(7);
    const Moves faces = {"U", "R", "F", "D", "L", "B", "U2", "D'", "L2", "B'"};
    for (int i = 0; i < 20; ++i) {
        Moves scramble;
        for (int k = 0; k < 20; ++k) scramble.push_back(faces[rng() % faces.size()]);
        const std::string input = scrambled(scramble);
        RubiksCube222 c(input, "URFDLB");
        try {
            c.solve();
        } catch (const cube::ExceptionSolved&) {
            continue;
        }
        // Any 2x2x2 can be solved in at most 11 face turns, half turns counting as one.
        EXPECT_LE(c.solution.size(), 11u);
        RubiksCube replay(input, "URFDLB");
        for (const auto& m : c.solution) {
            EXPECT_TRUE(m[0] == 'R' || m[0] == 'U' || m[0] == 'F') << m;
            replay.rotate(m);
        }
        EXPECT_TRUE(replay.solved()) << input;
    }
}

TEST(Cube222, SolvedCubeRaisesSolved) {
    RubiksCube222 c(kSolved, "URFDLB");
    EXPECT_THROW(c.solve(), cube::ExceptionSolved);
    EXPECT_TRUE(c.solution.empty());
}

TEST(Cube222, UnsolvableStickerSetsAreNotReportedAsSolved) {
    // Corner stickers by index (U, L, F, R, B, D sides at 1, 5, 9, 13, 17, 21):
    // UFR corner = U4, F2, R1; DLB corner = D3, L3, B4 (both in internal numbering).
    auto twisted = [](int a, int b, int c) {
        RubiksCube s(kSolved, "URFDLB");
        // The two swaps form a three-cycle: a gets b's colour, b gets c's and c gets a's. With 4,
        // 10, 13 the stickers U, F, R become F, R, U, so each colour still occurs four times and
        // sanity_check passes.
        std::swap(s.state[static_cast<size_t>(a)], s.state[static_cast<size_t>(b)]);
        std::swap(s.state[static_cast<size_t>(b)], s.state[static_cast<size_t>(c)]);
        std::string out;
        // back to URFDLB input order
        for (int side : {0, 3, 2, 5, 1, 4})
            out += s.state.substr(static_cast<size_t>(side * 4 + 1), 4);
        return out;
    };
    const std::string cases[] = {
        twisted(4, 10, 13),  // the UFR corner (opposite DLB) twisted in place
        twisted(1, 5, 18),   // the ULB corner twisted
        twisted(23, 7, 20),  // the DLB corner itself twisted
    };
    for (const auto& input : cases) {
        RubiksCube222 c(input, "URFDLB");
        c.sanity_check();
        base::LogCapture log;
        const std::string state = c.state;
        EXPECT_THROW(c.solve(), cube::ExceptionNotFound) << input;
        EXPECT_TRUE(log.contains("Could not find a solution"));
        // A failed search must leave the stickers as they were entered.
        EXPECT_EQ(c.state, state);
        EXPECT_TRUE(c.solution.empty());
    }
    // Two stickers of colours the search blanks out, exchanged: the counts stay right.
    std::string swapped = scrambled({"R", "U"});
    // After R and U the first U is at index 0 and the first R at index 6, so the exchange affects
    // two different corners.
    const auto u = swapped.find('U'), r = swapped.find('R');
    std::swap(swapped[u], swapped[r]);
    RubiksCube222 c(swapped, "URFDLB");
    c.sanity_check();
    EXPECT_THROW(c.solve(), cube::ExceptionNotFound);
}

TEST(Cube222, CodesWithoutMoveTextRaiseSolved) {
    // Codes run in fours for R, U and F: 0 is R, 5 is U2, 10 is F' and 2 is R'. The fourth place
    // of a group, such as 3 or 7, has no move text.
    EXPECT_EQ(RubiksCube222::codes_to_moves({0, 5, 10, 2}), (Moves{"R", "U2", "F'", "R'"}));
    EXPECT_THROW(RubiksCube222::codes_to_moves({-1}), cube::ExceptionSolved);
    EXPECT_THROW(RubiksCube222::codes_to_moves({3}), cube::ExceptionSolved);
    EXPECT_THROW(RubiksCube222::codes_to_moves({7}), cube::ExceptionSolved);
}

}  // namespace
