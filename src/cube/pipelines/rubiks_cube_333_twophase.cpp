/*
 * Prepares the two-phase tables, then runs one search within the length, probe and time limits.
 * Its text goes back unread, and whether time ended the search is kept beside it.
 */
#include "cube/pipelines/rubiks_cube_333_twophase.h"

#include <chrono>

#include "base/log.h"
#include "engines/twophase/twophase.h"

namespace cube {

void ensure_twophase_tables() {
    try {
        TwoPhase::Tools::ensure_tables();
    } catch (const std::exception& e) {
        // No usable data folder: the tables live in memory for this run only.
        base::log_warning(std::string("twophase tables not stored: ") + e.what());
        // Built only when not yet initialised, so a failure that still left tables in memory costs
        // no second build.
        if (!TwoPhase::Search::isInited()) TwoPhase::Search::init();
    }
}

RubiksCube333TwoPhase::RubiksCube333TwoPhase(const std::string& state_string,
                                             const std::string& order, Limits limits)
    : RubiksCube333(state_string, order), limits_(limits) {}

std::string RubiksCube333TwoPhase::engine_solution(const std::string& facelets) {
    ensure_twophase_tables();
    TwoPhase::Search search;
    // Zero sets no deadline; the length and probe limits still bound the search.
    if (limits_.time_ms > 0)
        search.setDeadline(TwoPhase::Search::Clock::now() +
                           std::chrono::duration_cast<TwoPhase::Search::Clock::duration>(
                               std::chrono::duration<double, std::milli>(limits_.time_ms)));
    std::string text =
        search.solution(facelets, limits_.max_length, limits_.probe_max, limits_.probe_min, 0);
    stopped_by_time_ = search.stoppedByTime();
    return text;
}

}  // namespace cube
