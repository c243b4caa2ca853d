#pragma once
// One solve as a typed result: the settings that choose the engine and its limits, and the
// outcome (solved, already solved, impossible cube, no solution within the limits, malformed
// input) with its message. Callers branch on the status, never on the text.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cube/rubiks_cube.h"

namespace cube {

struct SolveSettings {
    enum class Engine { Classic, TwoPhase };
    // The 3x3x3 engine when "Shorter solutions" below is off.
    Engine engine = Engine::Classic;
    // "Shorter solutions": the second engine's best solution within the time budget; for a
    // 4x4x4, several reduced cubes finished by that search, the shortest whole solution kept.
    bool shorter = false;
    // A 3x3x3: a shortest solution by the optimal engine (over all the above; slow).
    bool optimal = false;
    // With shorter: the first solution within max_length instead of the best.
    bool first = false;
    // Second engine: the longest solution searched (shorter: the length wanted).
    int max_length = 21;
    std::int64_t probe_max = 1000000;
    std::int64_t probe_min = 500;
    // Wall-clock bound of one 3x3x3 search with the second engine, or of the 3x3x3 stages of
    // a shorter 4x4x4 solve; 0 picks the mode's default.
    double budget_ms = 0;
    // With optimal: a flag another thread sets to end the search soon (no solution then).
    std::atomic<bool>* cancel = nullptr;
    // With optimal: told the length searched as each one begins (on the searching thread).
    std::function<void(int length)> on_depth;

    static constexpr double kShortBudgetMs = 50;
    static constexpr double kShort444BudgetMs = 100;
    static constexpr double kTwoPhaseBudgetMs = 2000;
};

// The solvable model of a size for these settings (the settings matter for 3x3x3 only).
// Throws InvalidCube as make_cube does.
std::unique_ptr<RubiksCube> make_cube(int size, const std::string& state_string,
                                      const std::string& order, const SolveSettings& settings);

enum class SolveStatus { Solved, AlreadySolved, Impossible, NoSolution, Malformed };

struct SolveResult {
    SolveStatus status = SolveStatus::Malformed;
    int size = 0;
    // Why it failed; for AlreadySolved the model's own message.
    std::string message;
    // The solved model (status Solved): its `solution` holds the moves.
    std::unique_ptr<RubiksCube> cube;
    // The 3x3x3 engine's own result text ("" for other sizes).
    std::string engine_text;
    // Shorter solutions: the best found is longer than max_length (the budget ended first).
    bool over_length = false;
    // The solution is a shortest one (the optimal engine found it).
    bool optimal = false;
};

// Checks a solve input (faces U, R, F, D, L, B in letters URFDLB) and solves it. size 0 takes
// the order from the length (24, 54 or 96 letters). Never throws for bad input.
SolveResult solve_state(int size, const std::string& state, const SolveSettings& settings = {});

// Makes the tables of the engines a solve of this size and these settings uses ready now
// (read from their files or built), so that the first solve does not wait for them. Failures
// are logged; the solve then builds what it needs as usual.
void prepare_tables(int size, const SolveSettings& settings = {});

// Letters of a UTF-8 text (continuation bytes not counted).
std::size_t letter_count(std::string_view text);

}  // namespace cube
