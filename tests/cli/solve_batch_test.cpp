// Batches: `cubewise solve -` on several threads keeps one line per input line in input
// order, errors on their own line; and the ordered runner underneath.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "cli/ordered_batch.h"
#include "cli_run.h"

namespace {

using cli_test::scrambled_state;
using cli_test::solved_state;

TEST(OrderedBatch, ResultsComeInInputOrderWhateverTheirTimes) {
    std::string input;
    // Every seventh line ends in "\r\n", yet the results are compared with the bare number, so the
    // runner has to strip the carriage return.
    for (int i = 0; i < 200; ++i) input += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    for (int jobs : {1, 2, 9}) {
        std::istringstream in(input);
        std::vector<std::string> seen;
        const int worst = cli::run_ordered(
            in, jobs,
            [](const std::string& line) {
                const int n = std::stoi(line);
                // Later lines often finish first.
                std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 1000));
                return cli::LineResult{line, "", n % 50 == 49 ? 3 : n % 10 == 3};
            },
            [&seen](const cli::LineResult& r) { seen.push_back(r.out); });
        // Checked fatally because the loop below indexes 200 entries. The callback fills `seen`
        // without a lock, so the runner must not call it from two threads at once.
        ASSERT_EQ(seen.size(), 200u) << jobs;
        for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], std::to_string(i));
        EXPECT_EQ(worst, 3);
    }
    // With no input neither callback has work to do: a call to the second one fails the test, and
    // the result is 0, not the 1 the first would give.
    std::istringstream empty("");
    EXPECT_EQ(cli::run_ordered(
                  empty, 4,
                  [](const std::string&) {
                      return cli::LineResult{"x", "", 1};
                  },
                  [](const cli::LineResult&) { ADD_FAILURE(); }),
              0);
}

TEST(SolveBatch, JobsKeepTheOrderWithErrorsMixedIn) {
    const std::vector<std::string> turns = {"R", "U", "F'", "D2", "L", "B", "R2", "U'"};
    std::string twisted = scrambled_state(3, {"R", "U"});
    // Together the two swaps move three stickers round in a ring: 8 takes the colour of 9, 9 that
    // of 20, and 20 that of 8. These are the three sides of one corner, so it is twisted in place,
    // which no turns can do.
    std::swap(twisted[8], twisted[9]);
    std::swap(twisted[9], twisted[20]);
    std::vector<std::string> input;
    std::vector<std::string> expected_error;  // "" for a line of moves
    for (int i = 0; i < 12; ++i) {
        std::vector<std::string> moves;
        // Steps of 5 through 8 turns visit all of them before repeating: for i = 0 the sequence
        // starts R, B, F', U', L, U.
        for (int k = 0; k < 6 + i; ++k) moves.push_back(turns[(k * 5 + i) % turns.size()]);
        input.push_back(scrambled_state(i % 3 == 2 ? 2 : 3, moves));
        expected_error.push_back("");
        // Each round adds one scramble and one special line, so 12 rounds give 24 lines with every
        // special kind three times.
        switch (i % 4) {
            case 0:
                input.push_back("UUUU");
                expected_error.push_back("error: a solve input has 24, 54 or 96 letters, got 4");
                break;
            case 1:
                input.push_back(twisted);
                expected_error.push_back("error: Please correct color!");
                break;
            case 2:
                input.push_back(solved_state(3));
                expected_error.push_back("");  // an empty line: nothing to do
                break;
            default:
                input.push_back("");
                expected_error.push_back("error: a solve input has 24, 54 or 96 letters, got 0");
        }
    }
    std::string text;
    for (const auto& line : input) text += line + "\n";
    // The classic engine answers the same at any speed; the 2x2x2 lines ignore the option.
    const auto one =
        cli_test::run_cubewise({"solve", "-", "--engine", "classic", "--jobs", "1"}, text);
    const auto many =
        cli_test::run_cubewise({"solve", "-", "--engine", "classic", "--jobs", "6"}, text);
    const auto all_cores = cli_test::run_cubewise({"solve", "-", "--engine", "classic"}, text);
    // The twisted cubes alone would give 1; the lines of wrong length raise it to 2.
    EXPECT_EQ(one.exit_code, 2);  // the worst line: malformed
    EXPECT_EQ(many.exit_code, 2);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(all_cores.out, one.out);
    const auto lines = cli_test::lines_of(many.out);
    ASSERT_EQ(lines.size(), input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        // An empty expected error covers both scrambles and solved cubes, so the input itself
        // decides whether the answer must be empty or must be replayed.
        if (!expected_error[i].empty())
            EXPECT_EQ(lines[i], expected_error[i]) << i;
        else if (input[i] == solved_state(3))
            EXPECT_EQ(lines[i], "") << i;
        else
            EXPECT_TRUE(cli_test::solves(input[i], lines[i])) << i << ": " << lines[i];
    }
}

}  // namespace
