#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cube/rubiks_cube.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/search.h"
#include "table_environment.h"

namespace {

using namespace ThreePhase;

// Sixteen stickers a face in the order U, R, F, D, L, B, so sticker index = 16 * face + cell;
// index 33 is cell 1 of F, since 33 = 16 * 2 + 1.
const std::string kSolved = std::string(16, 'U') + std::string(16, 'R') + std::string(16, 'F') +
                            std::string(16, 'D') + std::string(16, 'L') + std::string(16, 'B');

class ThreePhaseSearch : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { threephase_test::ensureTables(); }
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The same seed gives the same cube on every platform, because the output sequence of mt19937 is
// fixed by the standard and the draws are reduced with plain remainders.
std::string scrambled(unsigned seed, int length) {
    static const char* names[] = {"U", "R", "F", "D", "L", "B"};
    static const char* powers[] = {"", "2", "'"};
    std::mt19937 rng(seed);
    cube::RubiksCube model(kSolved, "URFDLB");
    for (int i = 0; i < length; i++) {
        std::string move = names[rng() % 6];
        if (rng() % 2) move += "w";
        model.rotate(move + powers[rng() % 3]);
    }
    return model.get_facelet_string(true);
}

// Replays a solution on the sticker model of the cube library.
bool solves(const std::string& stickers, const std::string& solution) {
    cube::RubiksCube model(stickers, "URFDLB");
    for (const std::string& w : words(solution)) model.rotate(w);
    return model.solved();
}

void expectWellFormed(const std::string& solution) {
    static const std::set<std::string> rotations = {"x",  "x'", "x2", "y", "y'",
                                                    "y2", "z",  "z'", "z2"};
    std::set<std::string> allowed;
    // Taking the first word drops any blanks around the name, so it compares equal to the words
    // cut from the solution.
    for (int m = 0; m < 27; m++) allowed.insert(words(Moves::move2str[m])[0]);
    const auto list = words(solution);
    bool inRotation = false;
    for (const std::string& w : list) {
        if (rotations.count(w)) {
            inRotation = true;
            continue;
        }
        // Whole-cube rotations may only close the solution: "U R2 x y'" passes, while "U x R2"
        // fails at R2.
        EXPECT_FALSE(inRotation) << "a move after the final rotation in: " << solution;
        EXPECT_TRUE(allowed.count(w)) << w << " in: " << solution;
    }
}

TEST_F(ThreePhaseSearch, SolvesScramblesAsTheStickerModelSees) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const std::string stickers = scrambled(seed, 100);
        Search search;
        const std::string solution = search.Solution(stickers);
        EXPECT_TRUE(solves(stickers, solution)) << stickers << "\n" << solution;
        expectWellFormed(solution);
        // The limit counts closing rotations as well as moves, since both are words of the
        // solution.
        EXPECT_LE(words(solution).size(), 60u);
        for (int i = 0; i < search.arr2idx; i++) EXPECT_TRUE(search.arr2[i].checkEdge());
    }
}

TEST_F(ThreePhaseSearch, SolvesParityCasesAndGatheredCentres) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, char>> stickers;
    };
    // Wing positions by sticker pairs: UF left (13, 33), UF right (14, 34), UB (1, 82), (2, 81).
    const Case cases[] = {
        {"one edge's two wings exchanged", {{13, 'F'}, {33, 'U'}, {14, 'F'}, {34, 'U'}}},
        {"two edges exchanged",
         {{13, 'B'}, {14, 'B'}, {33, 'U'}, {34, 'U'}, {1, 'F'}, {2, 'F'}, {81, 'U'}, {82, 'U'}}},
        {"a single outer turn", {}},
    };
    for (const Case& c : cases) {
        // The first case gives both wings of the UF edge exchanged colours on U and F, which is
        // the same as the two wings trading places; a 3x3x3 cube cannot show this state, so it
        // needs moves that split the edge pairs.
        std::string stickers = kSolved;
        for (auto [i, ch] : c.stickers) stickers[static_cast<size_t>(i)] = ch;
        // An empty edit list marks the case whose stickers come from a real turn of the model.
        if (c.stickers.empty()) {
            cube::RubiksCube model(kSolved, "URFDLB");
            model.rotate("R");
            stickers = model.get_facelet_string(true);
        }
        Search search;
        const std::string solution = search.Solution(stickers);
        EXPECT_TRUE(solves(stickers, solution)) << c.what << ": " << solution;
    }
}

TEST_F(ThreePhaseSearch, GatheredAxisStartsPhaseOneAtLengthZero) {
    cube::RubiksCube model(kSolved, "URFDLB");
    // Turns of the outer faces never mix the centres of different faces, so every axis is already
    // gathered and a first-phase solution without moves must be among the candidates.
    for (const char* m : {"R", "U", "F'", "D2", "L", "B"}) model.rotate(m);
    Search search;
    search.Solution(model.get_facelet_string(true));
    bool zero = false;
    for (int i = 0; i < search.p1sols.Count(); i++)
        zero = zero || search.p1sols.ToArray()[i].length1 == 0;
    EXPECT_TRUE(zero);
    EXPECT_EQ(search.p1SolsCnt, Search::PHASE1_SOLUTIONS);
    EXPECT_EQ(search.p1sols.Count(), Search::PHASE2_ATTEMPTS);
}

TEST_F(ThreePhaseSearch, StickersThatAreNoCubeFailWithinSeconds) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, char>> stickers;
        bool readable;  // passes reading; only the search can tell
    };
    // The first case cycles the three stickers of one corner: 15 is the last cell of U, 16 the
    // first of R and 35 the fourth of F. The corner still has a valid set of colours and the
    // colour counts stay at 16, so reading succeeds. Swapping the stickers of one wing instead
    // turns it into a second copy of its partner, which reading can detect.
    const Case cases[] = {
        {"a corner twisted in place", {{15, 'F'}, {16, 'U'}, {35, 'R'}}, true},
        {"one wing's stickers swapped", {{13, 'F'}, {33, 'U'}}, false},
        {"a wing whose colours belong to no edge", {{13, 'D'}, {61, 'U'}}, false},
        {"wrong length", {}, false},
    };
    for (const Case& c : cases) {
        std::string stickers = kSolved;
        for (auto [i, ch] : c.stickers) stickers[static_cast<size_t>(i)] = ch;
        // Removing one sticker leaves 95 instead of 96.
        if (c.stickers.empty()) stickers.pop_back();
        const auto start = std::chrono::steady_clock::now();
        Search search;
        if (c.readable)
            EXPECT_THROW(search.Solution(stickers), NotFound) << c.what;
        else
            EXPECT_THROW(search.Solution(stickers), InvalidCube) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.what;
    }
}

TEST_F(ThreePhaseSearch, WorkBoundEndsTheSearchWithAFailure) {
    Search search;
    search.maxNodes = 5000;
    EXPECT_THROW(search.Solution(scrambled(41, 100)), NotFound);
    // The counter may pass the limit by one before the search stops, hence 5001 and not 5000.
    EXPECT_LE(search.nodes, 5001);
}

TEST_F(ThreePhaseSearch, InverseSolutionBuildsTheStateFromSolved) {
    const std::string stickers = scrambled(31, 60);
    Search search;
    search.inverse_solution = true;
    const std::string inverse = search.Solution(stickers);
    cube::RubiksCube model(kSolved, "URFDLB");
    for (const std::string& w : words(inverse)) model.rotate(w);
    // The whole string is compared, so the inverse must also reproduce how the cube is held, not
    // just a pattern that is equal up to rotation.
    EXPECT_EQ(model.get_facelet_string(true), stickers) << inverse;
}

TEST_F(ThreePhaseSearch, CandidatesKeepTheShortestWholeSolution) {
    // Probes alone bound the 3x3x3 stages, so the first candidate's solution is the same in
    // both searches: more candidates can only be as long or shorter.
    // Several reduced cubes may come from one phase-2 candidate, as its phase 3 ends in more
    // than one way.
    const std::pair<int, int> configs[] = {{4, 1}, {6, 3}, {8, 8}};
    for (unsigned seed : {51u, 52u}) {
        const std::string stickers = scrambled(seed, 100);
        Search one;
        const std::string a = one.Solution(stickers);
        EXPECT_EQ(countMoves(a), one.totlen);
        for (auto [candidates, perItem] : configs) {
            Search several;
            several.candidates = candidates;
            several.solutionsPerItem = perItem;
            const std::string b = several.Solution(stickers);
            EXPECT_TRUE(solves(stickers, b)) << b;
            EXPECT_EQ(countMoves(b), several.totlen);
            EXPECT_LE(several.totlen, one.totlen) << seed << " " << candidates;
            // The phases add up to the whole, less the turns merged at the three joins.
            int phases = 0;
            for (int n : several.phaseLengths) phases += n;
            EXPECT_GE(phases, several.totlen);
            EXPECT_LE(phases, several.totlen + 3);
            EXPECT_GT(several.phaseLengths[3], 0);
        }
    }
    // A time for the 3x3x3 stages: still a solution, also when the time is far too short.
    for (double ms : {0.01, 30.0}) {
        const std::string stickers = scrambled(54, 100);
        Search timed;
        timed.candidates = 3;
        timed.solutionsPerItem = 2;
        timed.lastStageBudgetMs = ms;
        EXPECT_TRUE(solves(stickers, timed.Solution(stickers))) << ms;
    }
}

TEST_F(ThreePhaseSearch, ReducedCubesAreFinishedAgainOnlyWhenShorter) {
    // A further 3x3x3 stage on a reduced cube of a finished solve gives a whole solution
    // that solves the cube, within the length asked for.
    const std::string stickers = scrambled(61, 100);
    Search search;
    search.candidates = 6;
    search.solutionsPerItem = 3;
    search.Solution(stickers);
    ASSERT_GT(search.reducedCubes, 1);
    int finished = 0;
    for (int k = 0; k < search.reducedCubes; k++) {
        const int reduction = search.reducedLength(k);
        const std::string whole = search.finishReduced(k, 21, 5);
        ASSERT_FALSE(whole.empty()) << k;  // every cube has a 3x3x3 stage of 21 moves
        EXPECT_TRUE(solves(stickers, whole)) << whole;
        EXPECT_LE(countMoves(whole), reduction + 21);
        finished += search.reducedTotal(k) > 0;
        // Asked for a stage shorter than any cube needs: nothing.
        EXPECT_EQ(search.finishReduced(k, 1, 5), "") << k;
        // Asked for one shorter than the solve found: nothing, or a shorter whole solution.
        if (search.reducedTotal(k) > 0) {
            const int room = search.reducedTotal(k) - reduction - 1;
            const std::string shorter = search.finishReduced(k, room, 20);
            if (!shorter.empty()) {
                EXPECT_TRUE(solves(stickers, shorter)) << shorter;
                EXPECT_LT(countMoves(shorter), search.reducedTotal(k));
            }
        }
    }
    EXPECT_GT(finished, 0);
}

TEST_F(ThreePhaseSearch, MorePhaseTwoSolutionsNeverLengthenTheReduction) {
    // The first phase-2 solutions are the same in both searches, so phase 3 chooses from a
    // wider set and its shortest reduction can only be as long or shorter.
    int shorter = 0;
    for (unsigned seed = 86; seed <= 90; seed++) {
        const std::string stickers = scrambled(seed, 100);
        Search few, many;
        many.phase2Solutions = 400;
        EXPECT_TRUE(solves(stickers, few.Solution(stickers)));
        EXPECT_TRUE(solves(stickers, many.Solution(stickers)));
        const auto reduction = [](const Search& s) {
            return s.phaseLengths[0] + s.phaseLengths[1] + s.phaseLengths[2];
        };
        EXPECT_LE(reduction(many), reduction(few)) << seed;
        shorter += reduction(many) < reduction(few);
    }
    EXPECT_GT(shorter, 0);  // about one state in five gets a shorter reduction
}

TEST(ThreePhaseCountMoves, CountsTurnsAsTheyMerge) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},           {"R  U2 Fw' ", 3},  {"R  R2 ", 1},  // one turn of the same layer
        {"Rw R  Rw2 ", 3},                      // wide and outer turns are other layers
        {"U  D  U  ", 3},  {"R  U  x y2 ", 2},  // rotations are no turns
    };
    for (auto [text, count] : cases) EXPECT_EQ(countMoves(text), count) << text;
}

TEST_F(ThreePhaseSearch, InstanceCanSolveAgain) {
    // One object solves two different cubes, so nothing left from the first search may leak into
    // the second.
    Search search;
    const std::string a = scrambled(21, 40), b = scrambled(22, 40);
    EXPECT_TRUE(solves(a, search.Solution(a)));
    EXPECT_TRUE(solves(b, search.Solution(b)));
}

}  // namespace
