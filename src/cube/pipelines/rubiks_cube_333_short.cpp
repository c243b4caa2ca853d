#include "cube/pipelines/rubiks_cube_333_short.h"

#include <algorithm>
#include <chrono>

#include "cube/pipelines/engine_result.h"
#include "cube/pipelines/rubiks_cube_333_twophase.h"
#include "engines/twophase/search.h"

namespace cube {
namespace {

// Every cube has a solution of this length that the engine finds within a few milliseconds.
constexpr int kEasyLength = 21;
// Every cube has a solution of this length; the search goes on past the budget to reach it.
constexpr int kLongestNeeded = 20;

}  // namespace

RubiksCube333Short::RubiksCube333Short(const std::string& state_string, const std::string& order,
                                       Limits limits)
    : RubiksCube333(state_string, order), limits_(limits) {}

int RubiksCube333Short::max_length() const {
    return std::max(limits_.max_length, kEasyLength);
}

std::string RubiksCube333Short::engine_solution(const std::string& facelets) {
    using Clock = TwoPhase::Search::Clock;
    ensure_twophase_tables();
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(limits_.budget_ms));
    TwoPhase::Search search;
    search.setDeadline(deadline);
    const std::int64_t keep_going = limits_.first ? 0 : limits_.probe_max;
    std::string best = search.solution(facelets, max_length(), limits_.probe_max, keep_going, 0);
    stopped_by_time_ = search.stoppedByTime();
    // The first mode stops at any solution; a shorter one is wanted while time remains.
    while (limits_.first && read_engine_result(best).ok() && search.length() > limits_.max_length &&
           !search.stoppedByTime()) {
        const std::string shorter = search.next(limits_.probe_max, 0, 0);
        stopped_by_time_ = search.stoppedByTime();
        if (!read_engine_result(shorter).ok()) break;
        best = shorter;
    }
    if (read_engine_result(best).error == EngineError::Budget) {
        // The budget ended before any solution: the first one, bounded by the probes alone.
        search.setDeadline(std::nullopt);
        best = search.solution(facelets, max_length(), limits_.probe_max, 0, 0);
    }
    // Past the budget, on to a solution no longer than every cube needs.
    if (read_engine_result(best).ok() && search.length() > kLongestNeeded) {
        search.setDeadline(std::nullopt);
        const std::string shorter =
            search.solution(facelets, kLongestNeeded, limits_.probe_max, 0, 0);
        if (read_engine_result(shorter).ok()) best = shorter;
    }
    return best;
}

}  // namespace cube
