/*
 * Tests the two-phase search from outside, through facelet strings and the texts it returns:
 * moves, an empty text for a solved cube, or an error number. Solutions are judged by parsing them
 * and turning the start cube, which must end solved, so the tests don't depend on which solution
 * is found. Further tests compare the fast search with the plain one and parallel solves with
 * serial ones. Random cubes come from fixed seeds, so a failing cube comes up again.
 */
#include "engines/classic/search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/move_text.h"
#include "engines/classic/random_cube.h"

namespace Classic {
namespace {

// Drops the info text, for tests that look only at the result.
std::string solve(const std::string& facelets, int maxDepth = 22, long timeOut = 6000,
                  bool useSeparator = false) {
    std::string info;
    return Search::solution(facelets, info, maxDepth, timeOut, useSeparator);
}

std::string facelets(const CubieCube& c) {
    return c.toFaceCube().to_fc_String();
}

// The moves of `text` applied to the cube of `start`; nullopt when the text does not parse.
std::optional<CubieCube> applied(const std::string& start, const std::string& text) {
    // An error text such as "Error 7" doesn't parse either, so a failed solve ends as nullopt and
    // never equals a solved cube.
    const auto moves = parseMoveText(text);
    if (!moves) return std::nullopt;
    CubieCube c = FaceCube(start).toCubieCube();
    for (int m : *moves) c.move(m);
    return c;
}

// The same seed gives the same list, and a test picks its own seed to get its own cubes.
std::vector<std::string> randomCubes(int count, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<std::string> cubes;
    for (int i = 0; i < count; ++i) cubes.push_back(facelets(randomCubieCube(rng)));
    return cubes;
}

TEST(ClassicSearch, SolvedCubeGivesTheEmptyText) {
    std::string info;
    EXPECT_EQ(Search::solution(SOLVED_FACELETS, info, 22, 6000, false), "");
    EXPECT_EQ(info, "Already Solved");
}

TEST(ClassicSearch, OneTurnIsUndoneByItsInverse) {
    for (int m = 0; m < N_MOVE; ++m) {
        CubieCube c;
        c.move(m);
        // Each move in the result is followed by a space, the last one too. R is move 3, so the
        // answer must be move 5, "R' ".
        EXPECT_EQ(solve(facelets(c)), moveName(m + 2 - 2 * (m % 3)) + " ") << m;
    }
}

TEST(ClassicSearch, InfoReportsTheSetUpTimes) {
    // Starts with old text to show that the search replaces it and doesn't append to it.
    std::string info = "stale";
    CubieCube c;
    c.move(3);
    Search::solution(facelets(c), info, 22, 6000, false);
    std::string shape = info;
    // The times differ from run to run, so each digit becomes 9 and only the layout is compared.
    // The spelling in the expected text is part of that layout.
    for (char& ch : shape)
        if (std::isdigit(static_cast<unsigned char>(ch))) ch = '9';
    EXPECT_EQ(shape, "[ a: 99:99.9999 ] [ Finished Initialiation: 99:99.9999 ] ");
    // A text that can't be read must also clear the info left by the call before.
    Search::solution("bad", info, 22, 6000, false);
    EXPECT_EQ(info, "");
}

TEST(ClassicSearch, UnreadableTextsAreError1) {
    const std::string solved = SOLVED_FACELETS;
    std::string tenUeightR = solved;
    tenUeightR[R1] = 'U';
    std::string swappedCentres = solved;
    // Each letter still appears nine times, so only the check of the centres can refuse this one.
    std::swap(swappedCentres[U5], swappedCentres[F5]);
    // The solved cube turned about the U axis with the letters unchanged: centres out of place.
    const std::string turnedWhole = "UUUUUUUUUFFFFFFFFFLLLLLLLLLDDDDDDDDDBBBBBBBBBRRRRRRRRR";
    // The mirror image of R: every L and R letter exchanged.
    std::string mirrored = facelets([] {
        CubieCube c;
        c.move(3);
        return c;
    }());
    // Exchanging the letters keeps nine of each but also exchanges the R and L centres, which is
    // what makes this text unreadable.
    for (char& ch : mirrored) ch = ch == 'L' ? 'R' : ch == 'R' ? 'L' : ch;
    const std::vector<std::string> cases = {
        "",
        solved.substr(0, 53),
        solved + "U",
        solved + solved,
        tenUeightR,
        "u" + solved.substr(1),
        std::string(1, '\0') + solved.substr(1),
        std::string(54, '\0'),
        "\xFF" + solved.substr(1),
        solved.substr(0, 53) + "\xC3",
        std::string(54, 'U'),
        swappedCentres,
        turnedWhole,
        mirrored,
    };
    // Reports the index and not the text, as some cases hold NUL or other unprintable bytes.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(solve(cases[i]), "Error 1") << i;
}

TEST(ClassicSearch, ImpossibleCubesNameTheirDefect) {
    const std::string solved = SOLVED_FACELETS;
    CubieCube flipped;
    flipped.eo[UR] = 1;
    CubieCube twisted;
    twisted.co[DBL] = 2;
    CubieCube twoEdges;
    std::swap(twoEdges.ep[UF], twoEdges.ep[DB]);
    CubieCube twoCorners;
    std::swap(twoCorners.cp[URF], twoCorners.cp[DRB]);
    std::string edgeTwice = solved;  // UR shows U F (a second UF); FR shows R R (no edge)
    // R2 gives up an R and F6 an F, so there are still nine of each letter. The text passes as
    // readable and the fault is found in the pieces.
    edgeTwice[R2] = 'F';
    edgeTwice[F6] = 'R';
    std::string cornerTwice = solved;  // URF shows U F L (a second UFL); DLF shows D R F (none)
    // The three changes pass F, L and R round in a ring, which again keeps nine of each letter.
    cornerTwice[R1] = 'F';
    cornerTwice[F3] = 'L';
    cornerTwice[L9] = 'R';
    // The error numbers match the codes of CubieCube::verify() without the sign: a flipped edge is
    // -3 there and "Error 3" here.
    const std::pair<std::string, std::string> cases[] = {
        {edgeTwice, "Error 2"},          {facelets(flipped), "Error 3"},
        {cornerTwice, "Error 4"},        {facelets(twisted), "Error 5"},
        {facelets(twoEdges), "Error 6"}, {facelets(twoCorners), "Error 6"},
    };
    for (const auto& [cube, error] : cases) EXPECT_EQ(solve(cube), error) << cube;
}

TEST(ClassicSearch, RandomCubesAreSolvedWithinTwentyTwoMoves) {
    for (const std::string& cube : randomCubes(40, 2024)) {
        const std::string text = solve(cube);
        const auto moves = parseMoveText(text);
        // Must stop here on an error text, since the next line reads through the optional.
        ASSERT_TRUE(moves) << cube << " -> " << text;
        EXPECT_LE(moves->size(), 22u) << cube;
        EXPECT_EQ(text.back(), ' ');
        EXPECT_EQ(applied(cube, text), CubieCube()) << cube << " -> " << text;
    }
}

TEST(ClassicSearch, SeparatorFollowsTheLastPhaseOneMove) {
    for (const std::string& cube : randomCubes(10, 99)) {
        const std::string plain = solve(cube);
        const std::string separated = solve(cube, 22, 6000, true);
        const auto dot = separated.find(". ");
        // A missing separator has to end the test, because `dot` is used as a position below.
        ASSERT_NE(dot, std::string::npos) << separated;
        EXPECT_EQ(separated.find(". ", dot + 1), std::string::npos) << separated;
        // Taking out the dot and its space must leave the plain result, so "R U . F2 " becomes "R
        // U F2 ". The separator may not change which solution is found.
        EXPECT_EQ(std::string(separated).erase(dot, 2), plain);
        // Phase 1 ends in the phase-2 group; phase 2 uses only its ten moves.
        const CubieCube mid = *applied(cube, separated.substr(0, dot));
        EXPECT_EQ(mid.getTwist(), 0);
        EXPECT_EQ(mid.getFlip(), 0);
        // Below N_SLICE2 the four middle-layer edges are all in their layer, in whatever order;
        // phase 2 sorts them.
        EXPECT_LT(mid.getFRtoBR(), N_SLICE2);
        const auto phase2 = parseMoveText(separated.substr(dot + 2));
        ASSERT_TRUE(phase2);
        for (int m : *phase2) EXPECT_TRUE(isPhase2Move(m)) << m;
    }
}

TEST(ClassicSearch, DepthAndTimeLimits) {
    const std::string cube = randomCubes(1, 1)[0];
    // Error 7 means no solution within the depth limit. Zero and negative limits must end the same
    // way and not be used as sizes.
    EXPECT_EQ(solve(cube, 5), "Error 7");
    EXPECT_EQ(solve(cube, 0), "Error 7");
    EXPECT_EQ(solve(cube, -3), "Error 7");
    // Error 8 means the time ran out. A negative limit has already passed, and the smallest long
    // must not wrap round into a long wait.
    EXPECT_EQ(solve(cube, 22, -1), "Error 8");
    EXPECT_EQ(solve(cube, 22, std::numeric_limits<long>::min()), "Error 8");
    // Depth limits past the working arrays are taken as their size; huge time limits saturate.
    const std::string text = solve(cube, 1000, std::numeric_limits<long>::max());
    EXPECT_EQ(applied(cube, text), CubieCube()) << text;
    const auto moves = parseMoveText(solve(cube, 19));
    ASSERT_TRUE(moves);
    EXPECT_LE(moves->size(), 19u);
}

TEST(ClassicSearch, FastPathGivesThePlainSearchsResults) {
    struct Case {
        std::string cube;
        int maxDepth;
        bool separator;
    };
    std::vector<Case> cases;
    for (const auto& cube : randomCubes(10, 4242)) {
        cases.push_back({cube, 22, false});
        cases.push_back({cube, 21, true});
    }
    CubieCube scrambled;
    // The cube isn't reset between turns, so it gets one turn further from solved each time. With
    // limits of 22, 6 and 3 at each stage, both searches also meet limits too tight for the cube
    // and must agree there too.
    for (int m : {3, 0, 7, 14, 11, 5, 9}) {
        scrambled.move(m);
        for (int maxDepth : {22, 6, 3}) cases.push_back({facelets(scrambled), maxDepth, true});
    }
    for (const Case& k : cases) {
        std::string info;
        EXPECT_EQ(Search::solution(k.cube, info, k.maxDepth, 6000, k.separator),
                  Search::solutionPlain(k.cube, info, k.maxDepth, 6000, k.separator))
            << k.cube << " " << k.maxDepth;
    }
}

TEST(ClassicSearch, ConcurrentSolvesGiveTheSameResults) {
    const std::vector<std::string> cubes = randomCubes(12, 77);
    std::vector<std::string> expected;
    // Solved one after another first, to have results to hold the threads against.
    for (const auto& cube : cubes) expected.push_back(solve(cube));
    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> threads;
    // The outer vector already has its four entries and each thread fills only its own, so no lock
    // is needed. `k` is captured by value because the loop goes on changing it.
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            // Thread k starts at cube 3 * k, so the four begin at 0, 3, 6 and 9 and work on
            // different cubes at the same time.
            for (std::size_t i = 0; i < cubes.size(); ++i)
                results[k].push_back(solve(cubes[(i + 3 * k) % cubes.size()]));
        });
    // All threads must have finished before their results are read. The comparison then uses the
    // same shift to find the matching expected text.
    for (auto& t : threads) t.join();
    for (int k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < cubes.size(); ++i)
            EXPECT_EQ(results[k][i], expected[(i + 3 * k) % cubes.size()]);
}

}  // namespace
}  // namespace Classic
