/*
 * Turns a state text into a SolveResult. The text is checked first, then a model is chosen by size
 * and settings, and its sanity check and solve run in that order; the type of an exception thrown
 * on the way decides the status. The cube is handed over on success only, while engine text is
 * also collected after a failed solve. Tables can be prepared ahead of a solve under the same
 * settings.
 */
#include "cube/pipelines/solve_outcome.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "cube/exceptions.h"
#include "cube/pipelines/make_cube.h"
#include "cube/pipelines/rubiks_cube_333.h"
#include "cube/pipelines/rubiks_cube_333_optimal.h"
#include "cube/pipelines/rubiks_cube_333_short.h"
#include "cube/pipelines/rubiks_cube_333_twophase.h"
#include "cube/pipelines/rubiks_cube_444.h"
#include "engines/classic/classic.h"
#include "engines/optimal/optimal.h"
#include "engines/threephase/threephase.h"

namespace cube {
namespace {

std::string cube_name(int size) {
    const std::string n = std::to_string(size);
    return n + "x" + n + "x" + n;
}

// Six sides of size times size stickers: 24, 54 and 96 letters give 2, 3 and 4. Another count
// gives 0, which malformed() reports.
int size_for_letters(std::size_t letters) {
    for (int size : {2, 3, 4})
        if (letters == static_cast<std::size_t>(6 * size * size)) return size;
    return 0;
}

// Why the text cannot be a solve input of this order, or "".
std::string malformed(int size, const std::string& state) {
    const std::size_t letters = letter_count(state);
    if (size == 0) return "a solve input has 24, 54 or 96 letters, got " + std::to_string(letters);
    if (size < 2 || size > 4) return "the size must be 2, 3 or 4, got " + std::to_string(size);
    const std::size_t expected = static_cast<std::size_t>(6 * size * size);
    if (letters != expected)
        return "a " + cube_name(size) + " needs " + std::to_string(expected) +
               " letters (faces U, R, F, D, L, B), got " + std::to_string(letters);
    std::size_t letter = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(state[i]);
        // UTF-8 continuation bytes do not advance the position, so the message counts characters
        // and not bytes. An é in third place is reported as letter 3, byte 0xc3.
        if ((c & 0xc0) != 0x80) ++letter;
        if (c != 0 && std::string_view("URFDLB").find(static_cast<char>(c)) != std::string::npos)
            continue;
        char shown[16];
        // Visible ASCII is quoted; a space, a control byte or a byte of a longer UTF-8 character
        // is given in hex, so a space reads as byte 0x20.
        if (c >= 0x21 && c < 0x7f)
            std::snprintf(shown, sizeof shown, "'%c'", c);
        else
            std::snprintf(shown, sizeof shown, "byte 0x%02x", c);
        return "letter " + std::to_string(letter) + " is " + shown +
               "; only U, R, F, D, L and B are colours";
    }
    return "";
}

// The default takes four orientations with four reduced cubes each, all from the first phase-3
// candidate when it has them (they cost little more than one). A larger budget tries twelve
// orientations with more phase-2 solutions and reduced cubes, a tenth of it for the 3x3x3
// stages of each solve; the length gained falls off quickly.
RubiksCube444::Limits short_limits_444(const SolveSettings& settings) {
    RubiksCube444::Limits limits;
    limits.budget_ms =
        settings.budget_ms > 0 ? settings.budget_ms : SolveSettings::kShort444BudgetMs;
    const bool large = limits.budget_ms >= 500;
    limits.orientations = large ? 12 : 4;
    limits.candidates = large ? 16 : 4;
    limits.solutions_per_item = large ? 8 : 4;
    limits.phase2_solutions = large ? 400 : 100;
    // Below 500 ms the stage time is a fifth of the budget, at most 20 ms: 50 ms gives 10, and
    // from 100 ms on it stays at 20. A budget of 1000 ms gives 100 ms per solve and 300 ms for
    // finishing.
    limits.stage_ms = large ? limits.budget_ms / 10 : std::min(20.0, limits.budget_ms * 0.2);
    // A large budget outlasts the orientations' solves: the time they leave, at least its last
    // 30%, goes to further 3x3x3 stages of the best reduced cubes of all of them.
    if (large) limits.finish_ms = limits.budget_ms * 0.3;
    return limits;
}

}  // namespace

// Skips bytes of the form 10xxxxxx, so a UTF-8 character of several bytes counts once.
std::size_t letter_count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

std::unique_ptr<RubiksCube> make_cube(int size, const std::string& state_string,
                                      const std::string& order, const SolveSettings& settings) {
    // The order of the tests sets the precedence: for a 3x3x3, optimal wins over shorter, and
    // shorter over the engine setting. The lengths here are in bytes, and a text that does not fit
    // falls through to the plain make_cube.
    if (size == 3 && settings.optimal && static_cast<int>(state_string.size()) == 54)
        return std::make_unique<RubiksCube333Optimal>(state_string, order, settings.cancel,
                                                      settings.on_depth);
    if (size == 4 && settings.shorter && static_cast<int>(state_string.size()) == 96)
        return std::make_unique<RubiksCube444>(state_string, order, short_limits_444(settings));
    if (size != 3 || static_cast<int>(state_string.size()) != 54 ||
        (!settings.shorter && settings.engine == SolveSettings::Engine::Classic))
        return make_cube(size, state_string, order);
    // From here on the cube is a 3x3x3 with 54 letters, and either shorter is set or the engine is
    // not Classic.
    if (settings.shorter)
        return std::make_unique<RubiksCube333Short>(
            state_string, order,
            RubiksCube333Short::Limits{
                settings.max_length, settings.probe_max,
                settings.budget_ms > 0 ? settings.budget_ms : SolveSettings::kShortBudgetMs,
                settings.first});
    return std::make_unique<RubiksCube333TwoPhase>(
        state_string, order,
        RubiksCube333TwoPhase::Limits{
            settings.max_length, settings.probe_max, settings.probe_min,
            settings.budget_ms > 0 ? settings.budget_ms : SolveSettings::kTwoPhaseBudgetMs});
}

// Follows the same precedence as make_cube, so a change of engine choice there has to be made here
// too. A failure is only logged; the optimal, two-phase and 4x4x4 solves ask for their tables
// again themselves.
void prepare_tables(int size, const SolveSettings& settings) {
    try {
        if (size == 4)
            ThreePhase::Tools::initTableSync();
        else if (size == 3 && settings.optimal)
            Optimal::shared_tables();
        else if (size == 3 &&
                 (settings.shorter || settings.engine == SolveSettings::Engine::TwoPhase))
            ensure_twophase_tables();
        else if (size == 3)
            Classic::sharedTables();
    } catch (const std::exception& e) {
        base::log_error(std::string("tables not prepared: ") + e.what());
    }
}

SolveResult solve_state(int size, const std::string& state, const SolveSettings& settings) {
    SolveResult r;
    r.size = size ? size : size_for_letters(letter_count(state));
    if (std::string why = malformed(size ? size : r.size, state); !why.empty()) {
        r.status = SolveStatus::Malformed;
        r.message = why;
        return r;
    }
    std::unique_ptr<RubiksCube> model;
    try {
        model = make_cube(r.size, state, "URFDLB", settings);
    } catch (const std::exception& e) {
        r.status = SolveStatus::Malformed;
        r.message = e.what();
        return r;
    }
    // Gives an empty text for models outside the RubiksCube333 family, the 4x4x4 included.
    auto engine_text = [&] {
        if (auto* c333 = dynamic_cast<RubiksCube333*>(model.get())) return c333->engine_result();
        return std::string();
    };
    try {
        model->sanity_check();
        model->solve();
        r.status = SolveStatus::Solved;
        r.engine_text = engine_text();
        // A solution longer than wanted still counts as solved and is only flagged: max_length 19
        // with 20 moves sets this.
        r.over_length = settings.shorter && r.size == 3 &&
                        static_cast<int>(model->solution.size()) > settings.max_length;
        r.optimal = dynamic_cast<RubiksCube333Optimal*>(model.get()) != nullptr;
        // Must come last, since the lines above still read the model.
        r.cube = std::move(model);
        return r;
    } catch (const ExceptionSolved& e) {
        // The result gets no cube here or in the handlers below.
        r.status = SolveStatus::AlreadySolved;
        r.message = e.what();
    } catch (const ExceptionWrongColor& e) {
        r.status = SolveStatus::Impossible;
        r.message = e.what();
    } catch (const ExceptionEngine& e) {
        r.status = SolveStatus::Impossible;
        r.message = e.what();
    } catch (const ExceptionNotFound& e) {
        // The 2x2x2 search covers every state: no solution means no cube.
        r.status = r.size == 2 ? SolveStatus::Impossible : SolveStatus::NoSolution;
        r.message = e.what();
    } catch (const std::exception& e) {
        // The log keeps the exception's own text, while the caller gets a fixed message.
        base::log_error(std::string("solve failed: ") + e.what());
        r.status = SolveStatus::Impossible;
        r.message = "Invalid Scramble Please verify cube state!";
    }
    // The model was not moved away on this path, so a 3x3x3 can still give the engine's own error
    // text.
    r.engine_text = engine_text();
    return r;
}

}  // namespace cube
