// Search results pinned from an earlier run: the same cubes and budgets must give the same
// solutions after the same number of probes, so changes to the search's speed cannot change
// what it returns.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engines/twophase/search.h"
#include "sticker_sim.h"

using namespace TwoPhase;

namespace {

struct Setup {
    Setup() { Search::init(); }
};
const Setup setup;

TEST(TwoPhasePinned, SolutionsAndProbeCountsAreUnchanged) {
    std::ifstream in(std::string(CUBEWISE_TEST_DATA) + "/twophase_pinned_solutions.txt");
    ASSERT_TRUE(in) << "fixture missing";
    Search search;
    std::string line, facelets;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string expected = line.substr(bar + 1);
        std::istringstream head(line.substr(0, bar));
        std::string kind;
        int maxDepth = 0;
        int64_t probeMax = 0, probeMin = 0, probes = 0;
        head >> kind;
        if (kind == "solve") head >> facelets >> maxDepth;
        head >> probeMax >> probeMin >> probes;
        ASSERT_TRUE(head && (kind == "solve" || kind == "next")) << line;
        const std::string got = kind == "solve"
                                    ? search.solution(facelets, maxDepth, probeMax, probeMin, 0)
                                    : search.next(probeMax, probeMin, 0);
        EXPECT_EQ(got, expected) << line;
        EXPECT_EQ(search.numberOfProbes(), probes) << line;
        if (got.rfind("Error", 0) != 0) {
            twophase_test::StickerCube c(facelets);
            ASSERT_TRUE(c.apply(got));
            EXPECT_TRUE(c.solved()) << line;
        }
        cases++;
    }
    EXPECT_GE(cases, 50);
}

}  // namespace
