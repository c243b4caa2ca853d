/*
 * Solves a 4x4x4 by giving the engine whole-cube orientations of the same stickers and keeping the
 * shortest result. Worker threads draw orientations from a shared counter, solve them and rewrite
 * the moves for the cube as entered; the solution, its engine text and the finished searches are
 * shared under a mutex. If part of the budget is set aside, a second round goes back to those
 * searches for shorter 3x3x3 stages. Table preparation has to come before the threads start, and
 * the replay check after both rounds.
 */
#include "cube/pipelines/rubiks_cube_444.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/log.h"
#include "base/parallel.h"
#include "engines/threephase/threephase.h"

namespace cube {
namespace {

// The 3x3x3 stage searches on after its first solution for shorter ones: a few more
// milliseconds per cube for a shorter mean.
constexpr std::int64_t kLastStageProbeMin = 3000;

}  // namespace

RubiksCube444::RubiksCube444(const std::string& state_string, const std::string& order,
                             const void* colormap)
    : RubiksCube(state_string, order, colormap) {
    // Stickers count from 1, so the last one is 80 + 16 = 96. Within a side, row by row, 1, 4, 13
    // and 16 are the corners and 6, 7, 10 and 11 the middle block.
    for (int o = 0; o < 96; o += 16) {
        for (int i : {1, 4, 13, 16}) corners_444.push_back(o + i);
        for (int i : {6, 7, 10, 11}) centers_444.push_back(o + i);
        // The edge stickers run clockwise round the side: top 2, 3, right 8, 12, bottom 15, 14,
        // left 9, 5.
        for (int i : {2, 3, 8, 12, 15, 14, 9, 5}) edge_orbit_0_444.push_back(o + i);
    }
}

RubiksCube444::RubiksCube444(const std::string& state_string, const std::string& order,
                             Limits limits)
    : RubiksCube444(state_string, order) {
    limits_ = limits;
}

// Counts colours only. Stickers that pass can still form no cube, which solve() learns from the
// engine's InvalidCube.
void RubiksCube444::sanity_check() {
    _sanity_check("corners", corners_444, 4);
    _sanity_check("centers", centers_444, 4);
    _sanity_check("edge-orbit-0", edge_orbit_0_444, 8);
}

namespace {

// The 24 orientations as whole-cube turns; a solve of the turned cube follows a path of its
// own through the engine's phases.
const std::array<const char*, 24> kTurns = {
    "",   "y",    "y2",    "y'",    "x", "x y", "x y2", "x y'", "x2", "x2 y", "x2 y2", "x2 y'",
    "x'", "x' y", "x' y2", "x' y'", "z", "z y", "z y2", "z y'", "z'", "z' y", "z' y2", "z' y'"};

}  // namespace

using Clock = std::chrono::steady_clock;

// Works on a local cube and the caller's search, so each thread must bring a search of its own.
// The text returned fits the turned stickers; moves_of needs the same turn to rewrite it.
std::string RubiksCube444::solve_turned(const std::string& stickers, const std::string& turn,
                                        ThreePhase::Search& search,
                                        const std::function<bool()>& stop) const {
    RubiksCube turned(stickers, "URFDLB");
    std::istringstream turns(turn);
    // An empty turn gives no words, so the first orientation is the cube as entered.
    for (std::string w; turns >> w;) turned.rotate(w);
    search.lastStageProbeMin = kLastStageProbeMin;
    search.candidates = limits_.candidates;
    search.solutionsPerItem = limits_.solutions_per_item;
    search.phase3Extra = limits_.phase3_extra;
    search.phase2Solutions = limits_.phase2_solutions;
    search.lastStageBudgetMs = limits_.stage_ms;
    search.shouldStop = stop;
    return search.Solution(turned.get_facelet_string(true));
}

// Relies on rotate to record the whole-cube turns in solution, ahead of the engine's moves.
// Folding those turns away renames the moves behind them: after y, the engine's F is R on the cube
// as entered.
std::vector<std::string> RubiksCube444::moves_of(const std::string& stickers,
                                                 const std::string& turn,
                                                 const std::string& engine_text) {
    RubiksCube turned(stickers, "URFDLB");
    std::istringstream turns(turn);
    for (std::string w; turns >> w;) turned.rotate(w);
    std::istringstream words(engine_text);
    // The moves are appended without being played, since their text is wanted here and not the
    // stickers they lead to.
    for (std::string w; words >> w;) turned.solution.push_back(w);
    turned._compress_whole_cube_rotations();
    // Redundant steps are compressed second, because dropping the rotations can bring turns of one
    // layer side by side.
    turned._compress_redundant_steps();
    return turned.solution;
}

// Gathers the reduced cubes that could still beat the best length, ranks them and finishes them in
// parallel. It calls back into the searches that made them, so these must outlive the round.
void RubiksCube444::finish_reduced(const std::string& stickers,
                                   const std::vector<std::unique_ptr<ThreePhase::Search>>& searches,
                                   Clock::time_point deadline) {
    // No 3x3x3 stage of a random reduced cube is seen shorter: a reduced cube that leaves less
    // room below the best whole length is not searched.
    constexpr int kShortestStage = 14;
    int best = std::numeric_limits<int>::max();
    for (const auto& s : searches)
        if (s && s->totlen > 0) best = std::min(best, s->totlen);
    struct Candidate {
        int orientation, k, reduction, estimate;
    };
    std::vector<Candidate> candidates;
    for (size_t v = 0; v < searches.size(); v++) {
        // An orientation that was never started, or whose solve threw, has left a null entry.
        if (!searches[v]) continue;
        for (int k = 0; k < searches[v]->reducedCubes; k++) {
            const int reduction = searches[v]->reducedLength(k);
            // With a best of 45, a reduction of 31 is dropped, as 31 + 14 only equals it; one of
            // 30 stays.
            if (reduction + kShortestStage >= best) continue;
            // Unfinished ones rank as if their stage were of a usual length.
            const int total = searches[v]->reducedTotal(k);
            candidates.push_back(
                {static_cast<int>(v), k, reduction, total > 0 ? total : reduction + 19});
        }
    }
    // On equal estimates the shorter reduction goes first, as it leaves its last stage more room:
    // with a best of 46, a reduction of 26 leaves 19 moves and one of 28 leaves 17.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.estimate != b.estimate ? a.estimate < b.estimate : a.reduction < b.reduction;
    });
    // hardware_concurrency may return 0 when the count is unknown.
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    // Each finish is offered all the time that remains, so a candidate beyond one per thread would
    // get just what an early finisher leaves over.
    if (static_cast<int>(candidates.size()) > threads) candidates.resize(threads);
    std::mutex mutex;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < candidates.size();) {
            const Candidate& c = candidates[i];
            const double ms =
                std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
            if (ms <= 0) return;
            int room = 0;
            {
                const std::lock_guard lock(mutex);
                // Another thread may have lowered best since the list was made, so the room is
                // worked out afresh. The 1 taken off makes a stage that fits a true gain: best 44
                // and reduction 27 leave 16, for a total of at most 43.
                room = std::min(21, best - 1 - c.reduction);
            }
            if (room < kShortestStage) continue;
            std::string text;
            try {
                text = searches[static_cast<size_t>(c.orientation)]->finishReduced(c.k, room, ms);
            } catch (const ThreePhase::NotFound& e) {
                base::log_error(std::string("4x4x4: ") + e.what());
            }
            // Also reached after a caught NotFound, which leaves the text empty.
            if (text.empty()) continue;
            std::vector<std::string> moves = moves_of(stickers, kTurns[c.orientation], text);
            const std::lock_guard lock(mutex);
            // best follows the engine's own count, while the solution is compared by its
            // simplified move list. The two can differ, so each is updated on its own test.
            best = std::min(best, ThreePhase::countMoves(text));
            if (moves.size() < solution.size()) {
                solution = std::move(moves);
                engine_result_ = text;
            }
        }
    };
    base::run_parallel(std::min<int>(threads, static_cast<int>(candidates.size())), work);
}

void RubiksCube444::solve() {
    if (solved()) throw ExceptionSolved();
    solution.clear();
    // Taken once before the threads start, so that the workers read a fixed string and not this
    // cube.
    const std::string stickers = get_facelet_string(true);
    // The table files when they can be used (this also waits for a preparation already
    // running); otherwise the engine builds its tables in memory.
    try {
        ThreePhase::Tools::initTableSync();
    } catch (const std::exception& e) {
        base::log_error(std::string("4x4x4 tables not prepared: ") + e.what());
    }
    const int variants = std::clamp(limits_.orientations, 1, static_cast<int>(kTurns.size()));
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(limits_.budget_ms));
    // The orientations' own solves end before the finishing part of the budget.
    const Clock::time_point deadline =
        end - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(
                  std::clamp(limits_.finish_ms, 0.0, limits_.budget_ms)));
    // Sized before the threads start; each orientation fills its own slot.
    std::vector<std::unique_ptr<ThreePhase::Search>> searches(static_cast<size_t>(variants));
    std::mutex mutex;
    std::atomic<int> next{0};
    bool invalid = false;
    std::string failure;
    Clock::duration longest{};  // of the solves finished so far
    // Past the budget, the solves still running end once one has a solution.
    std::atomic<bool> have_solution{false};
    std::function<bool()> stop;
    if (limits_.budget_ms > 0)
        stop = [&] { return have_solution.load() && Clock::now() >= deadline; };
    auto work = [&] {
        for (int v; (v = next++) < variants;) {
            // The first orientation always runs; another when it can end within the budget.
            if (v > 0) {
                const std::lock_guard lock(mutex);
                // The slowest solve so far stands for the next one: with 120 ms as the longest and
                // 100 ms left, none is started. Until a solve has finished, longest is zero and
                // the deadline alone decides.
                if (Clock::now() + longest >= deadline) return;
            }
            try {
                const Clock::time_point start = Clock::now();
                auto search = std::make_unique<ThreePhase::Search>();
                const std::string text = solve_turned(stickers, kTurns[v], *search, stop);
                std::vector<std::string> moves = moves_of(stickers, kTurns[v], text);
                const std::lock_guard lock(mutex);
                searches[static_cast<size_t>(v)] = std::move(search);
                longest = std::max(longest, Clock::now() - start);
                if (solution.empty() || moves.size() < solution.size()) {
                    solution = std::move(moves);
                    engine_result_ = text;
                }
                have_solution = true;
            } catch (const ThreePhase::InvalidCube& e) {
                // Stickers that form no cube form none in another orientation either, so this
                // thread stops. NotFound below concerns one orientation's search, and the loop
                // goes on to the next.
                const std::lock_guard lock(mutex);
                invalid = true;
                failure = e.what();
                return;
            } catch (const ThreePhase::NotFound& e) {
                const std::lock_guard lock(mutex);
                failure = e.what();
            }
        }
    };
    const int threads = std::min<int>(variants, std::max(1u, std::thread::hardware_concurrency()));
    base::run_parallel(threads, work);
    // Tested before the solution, so one orientation's InvalidCube outweighs a result from
    // another.
    if (invalid) {
        base::log_error("4x4x4: " + failure);
        solution.clear();
        throw ExceptionWrongColor();
    }
    if (solution.empty()) {
        base::log_error("4x4x4: " + failure);
        throw ExceptionNotFound("no solution within the search's work budget");
    }
    // Runs to end, not to deadline, and so uses the part of the budget held back above.
    if (limits_.finish_ms > 0) finish_reduced(stickers, searches, end);

    // The engine reads the stickers its own way: replay its moves on a copy as entered.
    RubiksCube check(stickers, "URFDLB");
    for (const std::string& move : solution) check.rotate(move);
    if (!check.solved()) {
        base::log_error("4x4x4: the engine's moves do not solve " + stickers);
        solution.clear();
        throw ExceptionNotFound("the engine's moves do not solve the cube");
    }
}

}  // namespace cube
