// `cubewise bench`: each order and mode reported with its lengths, every solve replayed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"

namespace {

using cli_test::run_cubewise;

// Checks each report line against itself and not against fixed lengths, which depend on the
// scrambles and the machine. A failed solve does not fail this test; it only has to be counted and
// show in the exit code.
TEST(Bench, EveryModeOfEachOrderReportsLengthsAndTimes) {
    // The modes' own time limits; a solve that misses one on a busy machine is a failure.
    const auto r = run_cubewise({"bench", "--mode", "all", "--count", "3", "--json"});
    std::vector<std::string> seen;
    int failures = 0;
    for (const std::string& line : cli_test::lines_of(r.out)) {
        const auto j = nlohmann::json::parse(line);
        seen.push_back(std::to_string(j["size"].get<int>()) + " " + j["mode"].get<std::string>());
        failures += j["failures"].get<int>();
        int solves = 0, longest = 0;
        // The keys are lengths written as text, so they are turned into numbers before comparing:
        // as text "9" would rank above "10".
        for (const auto& [length, count] : j["lengths"].items()) {
            solves += count.get<int>();
            longest = std::max(longest, std::stoi(length));
            EXPECT_TRUE(j["ms_by_length"].contains(length)) << line;
        }
        // Each of the 3 solves asked for must appear once, under a length or as a failure: lengths
        // {"19": 2} go with 1 failure.
        EXPECT_EQ(solves + j["failures"].get<int>(), 3) << line;
        // When every solve failed there are no lengths, and the longest must then be 0.
        EXPECT_EQ(j["longest"], longest) << line;
        EXPECT_LE(j["median_ms"].get<double>(), j["p95_ms"].get<double>()) << line;
        EXPECT_LE(j["p95_ms"].get<double>(), j["p99_ms"].get<double>()) << line;
        EXPECT_LE(j["p99_ms"].get<double>(), j["worst_ms"].get<double>()) << line;
    }
    EXPECT_EQ(r.exit_code, failures ? 1 : 0) << r.err;
    // The order of the lines is checked as well as their presence, because the vector keeps them
    // as printed.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 default", "3 short", "3 first", "3 twophase",
                                              "3 classic", "4 short", "4 plain"}));
}

// Without --mode the engine options pick the mode, which the label in the report shows: a budget
// alone gives "short", an engine name gives that engine. A mode that exists for no order and a
// word that is no mode both end with 2.
TEST(Bench, ModesFollowTheEngineOptionsAndUnknownOnesFail) {
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string out;  // a part of standard output, or of standard error when failing
    };
    const Case cases[] = {
        {{"bench", "--size", "3", "--count", "1", "--budget", "5"}, 0, "3x3x3 short:"},
        {{"bench", "--size", "3", "--count", "1", "--engine", "classic"}, 0, "3x3x3 classic:"},
        {{"bench", "--size", "3", "--count", "1", "--engine", "twophase"}, 0, "3x3x3 twophase:"},
        {{"bench", "--size", "2", "--mode", "plain"}, 2, "no order has the mode plain"},
        {{"bench", "--mode", "fastest"}, 2, "--mode"},
    };
    for (const Case& c : cases) {
        const auto r = run_cubewise(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back() << "\n" << r.err;
        // The expected text is looked for in one stream only, so an error message printed to
        // standard output would not pass.
        const std::string& text = c.exit_code == 0 ? r.out : r.err;
        EXPECT_NE(text.find(c.out), std::string::npos) << text;
    }
}

}  // namespace
