// `cubewise solve` outcomes: one line per case with its exit code, output and message.
#include <gtest/gtest.h>

#include "cli_run.h"

namespace {

using cli_test::run_cubewise;
using cli_test::scrambled_state;
using cli_test::solved_state;

// Eighteen turns, mixed enough that the rows below count on no solution within 15 moves.
const std::vector<std::string> kHard = {"R", "U",  "F'", "D2", "L",  "B",  "R2", "U'", "F",
                                        "D", "L'", "B2", "R",  "U2", "F2", "D'", "L2", "B'"};

// Passes the colours of stickers 8, 9 and 20 round in a ring. They belong to one corner, so all
// colour counts stay right and only a check of the corner twists can refuse the cube.
std::string twisted_corner() {
    std::string s = scrambled_state(3, {"R", "U"});
    std::swap(s[8], s[9]);
    std::swap(s[9], s[20]);
    return s;
}

// The codes a script can tell apart: 0 for an answer, 1 for a cube that cannot exist, 2 for bad
// input or options, and 3 when the search ends without a solution inside its limits.
TEST(SolveExitCodes, EachOutcomeHasItsCodeAndMessage) {
    const std::string hard = scrambled_state(3, kHard);
    const std::string s3 = solved_state(3);
    const std::string s2 = scrambled_state(2, {"R", "U"});
    const std::string s4 = scrambled_state(4, {"Rw", "U", "F'", "Lw2"});
    struct Case {
        std::string what;
        std::vector<std::string> args;
        int exit_code;
        std::string err;  // a part of standard error ("" for none at all)
        bool moves;       // standard output is one line of moves that solve the cube
    };
    // In rows that expect moves the state must be the last argument, because the answer is
    // replayed on `args.back()`. The row with the accented letter adds two bytes but one letter,
    // so the message must say 55 and not 56. A missed length gives 0 with a note when --short has
    // a longer solution to offer, but 3 when the twophase engine has none.
    const Case cases[] = {
        {"solved", {"solve", s3}, 0, "Cube has already solved!", false},
        {"scrambled", {"solve", hard}, 0, "", true},
        {"scrambled, twophase", {"solve", "--engine", "twophase", hard}, 0, "", true},
        {"scrambled, classic", {"solve", "--engine", "classic", hard}, 0, "", true},
        {"4x4x4 within a budget", {"solve", "--budget", "30", s4}, 0, "", true},
        {"short", {"solve", "--short", "--budget", "20", hard}, 0, "", true},
        {"first", {"solve", "--first", hard}, 0, "", true},
        {"short, length out of reach",
         {"solve", "--short", "--budget", "5", "--max-length", "10", hard},
         0,
         "no solution within 10 moves found in the budget; the best found has",
         true},
        {"impossible cube", {"solve", twisted_corner()}, 1, "Please correct color!", false},
        {"no solution within the limits",
         {"solve", "--engine", "twophase", "--max-length", "1", hard},
         3,
         "no solution within 1 moves and the given budget",
         false},
        {"no solution within the time budget",
         {"solve", "--engine", "twophase", "--max-length", "15", "--budget", "30", hard},
         3,
         "no solution within 15 moves and the given budget",
         false},
        {"wrong length", {"solve", "UUUU"}, 2, "24, 54 or 96 letters, got 4", false},
        {"wrong length in letters", {"solve", s3 + "\xc3\xa9"}, 2, "got 55", false},
        {"a letter outside", {"solve", "X" + s3.substr(1)}, 2, "letter 1 is 'X'", false},
        {"length for --size", {"solve", "--size", "2", s3}, 2, "needs 24 letters", false},
        {"unknown option", {"solve", "--bogus", s3}, 2, "--bogus", false},
        {"size out of range", {"solve", "--size", "7", s3}, 2, "--size", false},
        {"unknown engine", {"solve", "--engine", "fast", s3}, 2, "--engine", false},
        {"one probe limit", {"solve", "--probes", "5", s3}, 2, "--probes", false},
        {"no jobs", {"solve", "--jobs", "0", "-"}, 2, "--jobs", false},
        {"no budget", {"solve", "--budget", "0", s3}, 2, "--budget", false},
        {"length out of range", {"solve", "--max-length", "99", s3}, 2, "--max-length", false},
        {"no state", {"solve"}, 2, "STATE", false},
        {"engine on a 4x4x4",
         {"solve", "--engine", "classic", s4},
         2,
         "--engine does not apply to a 4x4x4",
         false},
        {"probes on a 4x4x4",
         {"solve", "--probes", "9,1", s4},
         2,
         "--probes does not apply",
         false},
        {"optimal on a 2x2x2", {"solve", "--optimal", s2}, 2, "--optimal does not apply", false},
        {"budget on a 2x2x2",
         {"solve", "--short", "--budget", "9", s2},
         2,
         "--short does not apply to a 2x2x2",
         false},
        {"no command", {}, 2, "", false},
        {"help", {"solve", "--help"}, 0, "", false},
    };
    for (const auto& c : cases) {
        const auto r = run_cubewise(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what << "\n" << r.err;
        // An empty `err` means two things. For a successful row with moves, standard error must be
        // empty; for the others the search for "" always succeeds, so "no command" and "help" do
        // not check the text.
        if (c.err.empty() && c.exit_code == 0 && c.moves)
            EXPECT_EQ(r.err, "") << c.what;
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << "\n" << r.err;
        if (c.moves) {
            const auto lines = cli_test::lines_of(r.out);
            // Fatal, since `lines[0]` is read next; a failure here also skips the remaining rows.
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_TRUE(cli_test::solves(c.args.back(), lines[0])) << c.what << ": " << r.out;
        } else if (c.what == "solved") {
            // A solved cube still gets its line, so the output is one newline and not nothing.
            EXPECT_EQ(r.out, "\n");  // an empty solution
        } else if (c.what != "help") {
            // All remaining rows are failures and must leave standard output empty, so a script
            // never takes an error text for moves. Only the help row is left unchecked.
            EXPECT_EQ(r.out, "") << c.what;
        }
    }
}

}  // namespace
