#include "cube/pipelines/rubiks_cube_333_twophase.h"

#include "base/log.h"
#include "engines/twophase/search.h"
#include "engines/twophase/tools.h"

namespace cube {

RubiksCube333TwoPhase::RubiksCube333TwoPhase(const std::string& state_string,
                                             const std::string& order, Limits limits)
    : RubiksCube333(state_string, order), limits_(limits) {}

std::string RubiksCube333TwoPhase::engine_solution(const std::string& facelets) {
    try {
        TwoPhase::Tools::ensure_tables();
    } catch (const std::exception& e) {
        // No usable data folder: the tables live in memory for this run only.
        base::log_warning(std::string("twophase tables not stored: ") + e.what());
        if (!TwoPhase::Search::isInited()) TwoPhase::Search::init();
    }
    TwoPhase::Search search;
    return search.solution(facelets, limits_.max_length, limits_.probe_max, limits_.probe_min, 0);
}

}  // namespace cube
