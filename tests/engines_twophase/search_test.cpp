// The search: result texts, solutions checked on an independent sticker model, limits and
// output flags.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engines/twophase/search.h"
#include "engines/twophase/util.h"
#include "random_cube.h"
#include "sticker_sim.h"

using namespace TwoPhase;
using twophase_test::kSolved;
using twophase_test::move_count;
using twophase_test::StickerCube;

namespace {

struct Setup {
    // The constructor of a namespace-scope object in this test file runs before main() starts the
    // tests, so each test body can search without calling init() itself.
    Setup() { Search::init(); }
};
const Setup setup;

// EXPECT is used here because ASSERT returns without a value and so compiles only in functions
// that return void.
std::string with_moves(const std::string& moves) {
    StickerCube c(kSolved);
    EXPECT_TRUE(c.apply(moves));
    return c.facelets();
}

// Works on its own copy of f. The swaps run in list order, so a later pair sees what an earlier
// one moved: {8, 9} and then {8, 20} cycles three stickers.
std::string swapped(std::string f, std::initializer_list<std::pair<int, int>> pairs) {
    for (auto [a, b] : pairs) std::swap(f[a], f[b]);
    return f;
}

// Replays a solution on the sticker model: true when it solves the cube.
::testing::AssertionResult solves(const std::string& facelets, const std::string& solution) {
    StickerCube c(facelets);
    // An error text fails here too: the E of "Error 7" is no face letter, so apply() returns
    // false. An empty solution has no tokens and passes only if the cube is already solved.
    if (!c.apply(solution)) return ::testing::AssertionFailure() << "bad text: " << solution;
    if (!c.solved()) return ::testing::AssertionFailure() << solution << " leaves it unsolved";
    return ::testing::AssertionSuccess();
}

TEST(TwoPhaseSearch, ResultTexts) {
    struct Case {
        const char* what;
        std::string facelets;
        std::string result;
    };
    const std::string r = with_moves("R");
    // Facelets are numbered by face: U 0-8, R 9-17, F 18-26, D 27-35, L 36-44, B 45-53. Stickers 5
    // and 10 belong to one edge, 7 and 19 to another, and 8, 9 and 20 to one corner. Swapping 5
    // with 10 therefore flips an edge, while swapping 5 with 7 and 10 with 19 exchanges two edges.
    // The case with two like centres also turns sticker 0 into R, which keeps nine of each letter,
    // so the count alone cannot give it away.
    const Case cases[] = {
        {"solved", kSolved, ""},
        {"one turn", r, "R' "},
        {"own inverse", with_moves("R2"), "R2 "},
        {"too short", kSolved.substr(0, 53), "Error 1"},
        {"too long", kSolved + "U", "Error 1"},
        {"empty", "", "Error 1"},
        {"letter that is no centre", swapped(kSolved, {}).replace(0, 1, "X"), "Error 1"},
        {"ten U stickers", std::string(kSolved).replace(9, 1, "U"), "Error 1"},
        {"two centres alike", std::string(kSolved).replace(13, 1, "U").replace(0, 1, "R"),
         "Error 1"},
        {"edge with two U stickers", swapped(kSolved, {{46, 0}}), "Error 2"},
        {"edge flipped", swapped(kSolved, {{5, 10}}), "Error 3"},
        {"corner side stickers swapped", swapped(kSolved, {{9, 20}}), "Error 4"},
        {"U and D stickers swapped on two corners", swapped(kSolved, {{8, 29}}), "Error 4"},
        {"corner twisted", swapped(swapped(kSolved, {{8, 9}}), {{8, 20}}), "Error 5"},
        {"two edges swapped", swapped(kSolved, {{5, 7}, {10, 19}}), "Error 6"},
    };
    // One instance serves all the cases, so a rejected cube must leave nothing behind that changes
    // the next result.
    Search search;
    for (const Case& c : cases)
        EXPECT_EQ(search.solution(c.facelets, 21, 1000000, 500, 0), c.result) << c.what;
}

// Any six distinct letters may name the colours.
TEST(TwoPhaseSearch, CentresDefineTheColours) {
    std::string f = with_moves("F U' L2");
    // The letter's position in URFDLB picks the new one: U becomes a, R becomes b, and so on to B,
    // which becomes f.
    for (char& ch : f) ch = "abcdef"[std::string("URFDLB").find(ch)];
    const std::string sol = Search().solution(f, 21, 1000000, 500, 0);
    // The solution still names faces by the usual letters, so it is replayed on the same scramble
    // in its usual spelling.
    EXPECT_TRUE(solves(with_moves("F U' L2"), sol));
    EXPECT_LE(move_count(sol), 3);
}

TEST(TwoPhaseSearch, RandomCubesAreSolvedWithinTheLimit) {
    std::mt19937 rng(2024);
    Search search;
    for (int k = 0; k < 40; k++) {
        const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
        // Every cube can be solved in 20 face turns or fewer, so a solution exists under both
        // limits and an error text is a failure.
        const int maxDepth = k % 2 == 0 ? 21 : 20;
        const std::string sol = search.solution(f, maxDepth, 1000000, 500, 0);
        ASSERT_TRUE(solves(f, sol)) << f;
        EXPECT_LE(move_count(sol), maxDepth);
        // length() has to agree with the number of moves in the text, which move_count() gets by
        // counting tokens.
        EXPECT_EQ(search.length(), move_count(sol));
        EXPECT_GT(search.numberOfProbes(), 0);
    }
}

// Short scrambles: the deepening finds a solution no longer than the scramble.
TEST(TwoPhaseSearch, ShortScramblesGetShortSolutions) {
    std::mt19937 rng(77);
    Search search;
    for (int n = 1; n <= 5; n++) {
        for (int k = 0; k < 6; k++) {
            std::string moves;
            const std::string f = twophase_test::scrambled(rng, n, &moves);
            // The limit is the scramble's own length. Undoing the n turns is always a solution of
            // that length, so the search has no excuse for an error.
            const std::string sol = search.solution(f, n, 1000000, 0, 0);
            ASSERT_TRUE(solves(f, sol)) << moves;
            EXPECT_LE(move_count(sol), n) << moves;
        }
    }
}

TEST(TwoPhaseSearch, LimitsGiveErrorsSevenAndEight) {
    std::mt19937 rng(9);
    Search search;
    const std::string two = with_moves("R U");
    // The scramble needs two turns, so a limit of 1 cannot be met. A negative limit has to end
    // with the same text, while a limit of 0 is enough for the solved cube, whose solution is
    // empty.
    EXPECT_EQ(search.solution(two, 1, 1000000, 500, 0), "Error 7");
    EXPECT_EQ(search.solution(two, -5, 1000000, 500, 0), "Error 7");
    EXPECT_EQ(search.solution(kSolved, 0, 1000000, 500, 0), "");
    int eights = 0;
    for (int k = 0; k < 10; k++) {
        const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
        // With a budget of one probe either outcome is valid, so the loop checks whichever comes
        // back and counts the exhausted searches.
        const std::string sol = search.solution(f, 19, 1, 1, 0);
        EXPECT_LE(search.numberOfProbes(), 1);
        if (sol == "Error 8")
            eights++;
        else
            EXPECT_TRUE(solves(f, sol));
    }
    // At least one of the ten cubes must run out of probes, or the loop would never have exercised
    // "Error 8".
    EXPECT_GT(eights, 0);
    // Absurd depths and budgets are safe.
    EXPECT_TRUE(solves(two, search.solution(two, 1 << 30, 1000000, 500, 0)));
    // A two-turn solution exists here, yet a negative budget has to stop the search before it is
    // returned.
    EXPECT_EQ(search.solution(two, 21, -1, -1, 0), "Error 8");
}

TEST(TwoPhaseSearch, OutputFlags) {
    std::mt19937 rng(31);
    const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
    Search search;
    // The calls below repeat this one with only the flags changed. Comparing their texts relies on
    // the search giving the same moves for the same cube and limits.
    const std::string plain = search.solution(f, 21, 1000000, 500, 0);
    const int n = move_count(plain);

    // The suffix follows the untouched moves, so a 20-move solution ends in "(20f)".
    const std::string withLength = search.solution(f, 21, 1000000, 500, Search::APPEND_LENGTH);
    EXPECT_EQ(withLength, plain + "(" + std::to_string(n) + "f)");

    const std::string separated = search.solution(f, 21, 1000000, 500, Search::USE_SEPARATOR);
    EXPECT_NE(separated.find(".  "), std::string::npos);
    std::string joined = separated;
    // The separator is three characters long, a point and two blanks. Once it is cut out, the text
    // must match the plain one exactly, blanks included.
    joined.erase(joined.find(".  "), 3);
    EXPECT_EQ(joined, plain);

    // The inverse solution, played on a solved cube, makes the cube.
    const std::string inverse = search.solution(f, 21, 1000000, 500, Search::INVERSE_SOLUTION);
    // Starting from solved and reaching f proves the direction: the ordinary solution would lead
    // from f to solved instead.
    StickerCube c(kSolved);
    ASSERT_TRUE(c.apply(inverse));
    EXPECT_EQ(c.facelets(), f);
}

TEST(TwoPhaseSearch, NextFindsAShorterSolutionOrSaysWhy) {
    std::mt19937 rng(12);
    Search search;
    // No cube has been given to this instance yet, so next() has nothing to continue from.
    EXPECT_EQ(search.next(1000, 10, 0), "Error 1");
    const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
    const std::string first = search.solution(f, 21, 1000000, 1, 0);
    ASSERT_TRUE(solves(f, first));
    const std::string second = search.next(1000000, 500, 0);
    // A shorter solution is not guaranteed within the limits, so an error is accepted as long as
    // it is one of the two that report a limit.
    if (second.rfind("Error", 0) != 0) {
        EXPECT_TRUE(solves(f, second));
        // The new solution must be strictly shorter; one of equal length would be a failure.
        EXPECT_LT(move_count(second), move_count(first));
    } else {
        EXPECT_TRUE(second == "Error 7" || second == "Error 8") << second;
    }
}

TEST(TwoPhaseSearch, InstancesRunInParallel) {
    std::vector<std::string> cubes, results(4);
    std::mt19937 rng(99);
    // The cubes are drawn before any thread starts, because the generator is shared and
    // std::mt19937 does no locking.
    for (int i = 0; i < 4; i++) cubes.push_back(Util::toFaceCube(twophase_test::random_cube(rng)));
    std::vector<std::thread> threads;
    // Each thread has its own Search and writes only its own element of results, which already has
    // its full size, so no lock is needed. The index is captured by value because i changes while
    // the threads run.
    for (int i = 0; i < 4; i++)
        threads.emplace_back(
            [&, i] { results[i] = Search().solution(cubes[i], 21, 1000000, 500, 0); });
    // Joining first makes the results visible here and keeps the assertions on the main thread.
    for (auto& t : threads) t.join();
    for (int i = 0; i < 4; i++) EXPECT_TRUE(solves(cubes[i], results[i]));
}

}  // namespace

// The time budget: a deadline that has passed stops the search as a spent probe budget does;
// one far ahead changes nothing (same solution, same probes).
TEST(TwoPhaseSearch, DeadlineStopsLikeTheProbeBudget) {
    std::mt19937 rng(41);
    Search timed, plain;
    for (int k = 0; k < 8; k++) {
        const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
        // The deadline is already over when the search begins, so not even one probe may be
        // counted.
        timed.setDeadline(Search::Clock::now() - std::chrono::seconds(1));
        EXPECT_EQ(timed.solution(f, 21, 1000000, 500, 0), "Error 8") << f;
        EXPECT_TRUE(timed.stoppedByTime());
        EXPECT_EQ(timed.numberOfProbes(), 0);

        // The same instance is used again, so this also shows that a new deadline replaces the old
        // one and that the time flag is cleared.
        timed.setDeadline(Search::Clock::now() + std::chrono::hours(1));
        const std::string sol = timed.solution(f, 21, 1000000, 500, 0);
        EXPECT_FALSE(timed.stoppedByTime());
        EXPECT_EQ(sol, plain.solution(f, 21, 1000000, 500, 0));
        EXPECT_EQ(timed.numberOfProbes(), plain.numberOfProbes());
    }
    // A short length with a huge probe budget: bounded by the deadline, "Error 8" or a
    // solution within the length, and the flag says which limit ended it.
    const std::string f = Util::toFaceCube(twophase_test::random_cube(rng));
    timed.setDeadline(Search::Clock::now() + std::chrono::milliseconds(30));
    // 2^50 probes cannot be spent in 30 milliseconds, so time is the limit that ends this search.
    // The flag is expected even when a solution has been found.
    const std::string sol = timed.solution(f, 16, int64_t{1} << 50, int64_t{1} << 50, 0);
    EXPECT_TRUE(timed.stoppedByTime());
    if (sol != "Error 8") {
        EXPECT_TRUE(solves(f, sol));
    }
    // next() keeps the deadline: long past now, it stops at once.
    if (sol != "Error 8") {
        // The deadline is not set again, so the one that ended the search above must still apply.
        EXPECT_EQ(timed.next(int64_t{1} << 50, 0, 0), "Error 8");
        EXPECT_TRUE(timed.stoppedByTime());
    }
}
