// The typed solve result: the engines' result texts read once, the outcome of every kind of
// input, and the short mode's budgets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "base/log.h"
#include "base/paths.h"
#include "cube/pipelines/engine_result.h"
#include "cube/pipelines/rubiks_cube_333_short.h"
#include "cube/pipelines/solve_outcome.h"
#include "engines/twophase/search.h"

namespace {

using cube::EngineError;
using cube::SolveSettings;
using cube::SolveStatus;

// Each face contributes size * size equal letters in URFDLB order, so size 3 gives 54 letters with
// F at indices 18 to 26.
std::string solved(int size) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<size_t>(size * size), c);
    return s;
}

// Turns a solved model and reads all its stickers back in input order, so the result can be passed
// to the solver or to a new model.
std::string scrambled(int size, const std::vector<std::string>& moves) {
    cube::RubiksCube c(solved(size), "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

// A 3x3x3 that needs about 20 moves.
const std::vector<std::string> kHard = {"R", "U",  "F'", "D2", "L",  "B",  "R2", "U'", "F",
                                        "D", "L'", "B2", "R",  "U2", "F2", "D'", "L2", "B'"};

// Replays on a fresh model built from the entered stickers, so a solution is judged against the
// input and not against the solver's own state.
bool replays(const std::string& state, const std::vector<std::string>& moves) {
    cube::RubiksCube c(state, "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.solved();
}

// Points the data directory at a temporary place for the whole suite, before any test solves, and
// removes it afterwards. The process id in the name keeps test processes running at the same time
// apart. The log capture is an ordinary member, so each test gets a new one.
class SolveOutcome : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() /
               ("cubewise-outcome-" + std::to_string(::getpid()));
        base::set_data_dir(dir_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    static std::filesystem::path dir_;
    base::LogCapture quiet_;
};
std::filesystem::path SolveOutcome::dir_;

TEST(EngineResult, ReadsEveryResultText) {
    struct Case {
        std::string text;
        EngineError error;
        bool impossible;
    };
    // Codes 1 to 6 mean the stickers cannot form a solvable cube, while 7 and 8 only say that the
    // search ended without an answer. An unknown number, or none at all, reads as a colour error
    // and counts as impossible. An empty text is a success with no moves.
    const Case cases[] = {
        {"R  U2 F' ", EngineError::None, false},     {"", EngineError::None, false},
        {"Error 1", EngineError::Colors, true},      {"Error 2", EngineError::EdgeCount, true},
        {"Error 3", EngineError::EdgeFlip, true},    {"Error 4", EngineError::CornerCount, true},
        {"Error 5", EngineError::CornerTwist, true}, {"Error 6", EngineError::Parity, true},
        {"Error 7", EngineError::TooLong, false},    {"Error 8", EngineError::Budget, false},
        {"Error 9", EngineError::Colors, true},      {"Error 12", EngineError::Colors, true},
        {"Error", EngineError::Colors, true},
    };
    for (const auto& c : cases) {
        const cube::EngineResult r = cube::read_engine_result(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.impossible(), c.impossible) << c.text;
        EXPECT_EQ(r.ok(), c.error == EngineError::None) << c.text;
        // The moves keep the engine's spacing, such as the double and trailing blanks in "R  U2 F'
        // ".
        if (r.ok()) {
            EXPECT_EQ(r.moves, c.text);
        }
    }
}

TEST_F(SolveOutcome, EveryKindOfInputHasItsStatus) {
    std::string twisted = scrambled(3, {"R", "U"});
    // The two swaps make a three-way cycle: 8 gets the sticker of 9, 9 that of 20, and 20 that of
    // 8. Those are U9, R1 and F3, one corner. The colour counts stay at nine, so counting alone
    // cannot reject this cube.
    std::swap(twisted[8], twisted[9]);  // a corner's stickers turned: a twisted corner
    std::swap(twisted[9], twisted[20]);
    std::string colours = solved(3);
    colours[20] = 'U';  // ten U, eight F
    std::string corner222 = solved(2);
    // The same cycle on a 2x2x2, where four stickers a face put the corner at 3, 4 and 9.
    std::swap(corner222[3], corner222[4]);  // the UFR corner twisted in place
    std::swap(corner222[4], corner222[9]);
    SolveSettings twophase;
    twophase.engine = SolveSettings::Engine::TwoPhase;
    SolveSettings shorter;
    shorter.shorter = true;
    // Copied after the engine is chosen, so this run uses TwoPhase as well. One move cannot solve
    // the hard scramble, which gives a cube that is valid but unsolved within its limit.
    SolveSettings one_move = twophase;
    one_move.max_length = 1;
    struct Case {
        std::string what;
        int size;
        std::string state;
        SolveSettings settings;
        SolveStatus status;
        std::string message;  // a part of it
    };
    // Size 0 lets the solver take the size from the number of letters: 24, 54 or 96. A given size
    // must match the length instead, so 54 letters with size 4 are malformed. Letters are counted
    // as characters and not bytes: 53 letters and a two-byte accent are 55 bytes but count as 54.
    const Case cases[] = {
        {"solved", 0, solved(3), {}, SolveStatus::AlreadySolved, "already solved"},
        {"solved 2x2x2", 0, solved(2), {}, SolveStatus::AlreadySolved, "already solved"},
        {"scrambled", 0, scrambled(3, kHard), {}, SolveStatus::Solved, ""},
        {"scrambled, shorter", 0, scrambled(3, kHard), shorter, SolveStatus::Solved, ""},
        {"scrambled 4x4x4", 0, scrambled(4, {"Rw", "U2", "Fw'", "L"}), {}, SolveStatus::Solved, ""},
        {"scrambled 2x2x2", 0, scrambled(2, {"R", "U", "F'"}), {}, SolveStatus::Solved, ""},
        {"twisted corner", 0, twisted, {}, SolveStatus::Impossible, "correct color"},
        {"twisted corner, twophase", 0, twisted, twophase, SolveStatus::Impossible, "correct"},
        {"twisted corner, shorter", 0, twisted, shorter, SolveStatus::Impossible, "correct"},
        {"colour counts", 0, colours, {}, SolveStatus::Impossible, "correct color"},
        {"2x2x2 twisted corner", 0, corner222, {}, SolveStatus::Impossible, ""},
        {"one move", 0, scrambled(3, kHard), one_move, SolveStatus::NoSolution,
         "no solution within 1 moves and the given budget"},
        {"no letters", 0, "", {}, SolveStatus::Malformed, "got 0"},
        {"53 letters", 0, solved(3).substr(1), {}, SolveStatus::Malformed, "got 53"},
        // An accent is one letter: the length is right, the letter is not.
        {"53 letters and an accent",
         0,
         solved(3).substr(1) + "\xc3\xa9",
         {},
         SolveStatus::Malformed,
         "letter 54 is byte 0xc3"},
        {"54 letters and an accent",
         0,
         solved(3) + "\xc3\xa9",
         {},
         SolveStatus::Malformed,
         "24, 54 or 96 letters, got 55"},
        {"size 4, 53 letters and an accent",
         4,
         solved(3).substr(1) + "\xc3\xa9",
         {},
         SolveStatus::Malformed,
         "needs 96 letters (faces U, R, F, D, L, B), got 54"},
        {"size given, wrong length",
         4,
         solved(3),
         {},
         SolveStatus::Malformed,
         "needs 96 letters (faces U, R, F, D, L, B), got 54"},
        {"a letter outside",
         0,
         "X" + solved(3).substr(1),
         {},
         SolveStatus::Malformed,
         "letter 1 is 'X'"},
        {"a letter after an accent",
         0,
         "\xc3\xa9" + solved(3).substr(1),
         {},
         SolveStatus::Malformed,
         "letter 1 is byte 0xc3"},
    };
    for (const auto& c : cases) {
        const cube::SolveResult r = cube::solve_state(c.size, c.state, c.settings);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.message;
        // An empty expected text is found at position 0 in every message, so those rows check the
        // status alone.
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
        // A cube comes back only with a solution; the other statuses leave the pointer null, so
        // callers must test it before reading moves.
        EXPECT_EQ(r.cube != nullptr, c.status == SolveStatus::Solved) << c.what;
        if (r.cube) {
            EXPECT_TRUE(replays(c.state, r.cube->solution)) << c.what;
        }
    }
}

TEST_F(SolveOutcome, ShortModeKeepsItsBudgets) {
    const std::string state = scrambled(3, kHard);
    using Short = cube::RubiksCube333Short;
    struct Case {
        std::string what;
        // Filled by position in the table below: longest solution, probes, milliseconds, and
        // whether to stop at the first solution.
        Short::Limits limits;
        bool by_time;  // the budget, not the probes, ended the search
    };
    const Case cases[] = {
        // No time to improve: the search stops on the clock, the answer is still a solution.
        {"1 ms, endless probes", {21, std::int64_t{1} << 50, 1, false}, true},
        // The probes end first: the clock is never the reason.
        {"a minute, 2000 probes", {21, 2000, 60000, false}, false},
        {"first solution", {21, 1000000, 60000, true}, false},
    };
    // Every row gets a new model, since solving fills the solution and the stop reason. Whatever
    // ended the search, the moves must still solve the entered cube within 21 turns.
    for (const auto& c : cases) {
        Short model(state, "URFDLB", c.limits);
        model.sanity_check();
        model.solve();
        EXPECT_EQ(model.stopped_by_time(), c.by_time) << c.what;
        EXPECT_LE(model.solution.size(), 21u) << c.what;
        EXPECT_TRUE(replays(state, model.solution)) << c.what;
    }
    // A length the budget cannot reach: the best found, flagged as longer than asked.
    SolveSettings s;
    // Twelve moves are far fewer than this scramble needs, so the 20 ms run out first. The result
    // is still Solved, with the length flag set, so a caller who needs the limit kept must check
    // the flag and not just the status.
    s.shorter = true;
    s.max_length = 12;
    s.budget_ms = 20;
    const cube::SolveResult r = cube::solve_state(3, state, s);
    // This has to be an ASSERT: without a solution the cube pointer is null and the replay below
    // would dereference it.
    ASSERT_EQ(r.status, SolveStatus::Solved) << r.message;
    EXPECT_TRUE(r.over_length);
    EXPECT_TRUE(replays(state, r.cube->solution));
    // The same cube with room enough is not flagged.
    s.max_length = 21;
    EXPECT_FALSE(cube::solve_state(3, state, s).over_length);
}

// Runs twelve random cubes with one millisecond each and no length set. The limit of 20 must hold
// even when the clock has run out, so time alone may not end the search while the best solution is
// longer.
TEST_F(SolveOutcome, ShorterSolutionsNeverHaveMoreThanTwentyMoves) {
    // A budget too short to improve on the first solution: the search goes on to 20 moves.
    SolveSettings s;
    s.shorter = true;
    s.budget_ms = 1;
    // The fixed seed repeats the same cubes on every run of a build, and the state printed on
    // failure can be fed straight back to the solver.
    std::mt19937 rng(7);
    const char* faces[] = {"U", "R", "F", "D", "L", "B"};
    const char* powers[] = {"", "2", "'"};
    for (int n = 0; n < 12; n++) {
        // Neighbouring draws may turn the same face and merge or cancel, so 30 draws can amount to
        // fewer real moves.
        std::vector<std::string> moves;
        for (int i = 0; i < 30; i++)
            moves.push_back(std::string(faces[rng() % 6]) + powers[rng() % 3]);
        const std::string state = scrambled(3, moves);
        const cube::SolveResult r = cube::solve_state(3, state, s);
        ASSERT_EQ(r.status, SolveStatus::Solved) << r.message;
        EXPECT_LE(r.cube->solution.size(), 20u) << state;
        EXPECT_TRUE(replays(state, r.cube->solution)) << state;
    }
}

}  // namespace

namespace {

// Preparing for the shorter mode must leave the TwoPhase tables ready before any solve. The
// fixture comes from the block above, as all unnamed namespaces in one source file are the same
// namespace.
TEST_F(SolveOutcome, PreparedTablesAreThoseTheSettingsUse) {
    SolveSettings shorter;
    shorter.shorter = true;
    cube::prepare_tables(3, shorter);
    EXPECT_TRUE(TwoPhase::Search::isInited());
    cube::prepare_tables(2);  // nothing to prepare: a no-op
    // A size the solver does not handle must return quietly too; an exception here would fail the
    // test.
    cube::prepare_tables(7);
}

}  // namespace
