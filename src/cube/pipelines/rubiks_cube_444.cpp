#include "cube/pipelines/rubiks_cube_444.h"

#include <sstream>

#include "base/log.h"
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
    for (int o = 0; o < 96; o += 16) {
        for (int i : {1, 4, 13, 16}) corners_444.push_back(o + i);
        for (int i : {6, 7, 10, 11}) centers_444.push_back(o + i);
        for (int i : {2, 3, 8, 12, 15, 14, 9, 5}) edge_orbit_0_444.push_back(o + i);
    }
}

void RubiksCube444::sanity_check() {
    _sanity_check("corners", corners_444, 4);
    _sanity_check("centers", centers_444, 4);
    _sanity_check("edge-orbit-0", edge_orbit_0_444, 8);
}

void RubiksCube444::solve() {
    if (solved()) throw ExceptionSolved();
    solution.clear();
    const std::string stickers = get_facelet_string(true);
    // The table files when they can be used (this also waits for a preparation already
    // running); otherwise the engine builds its tables in memory.
    try {
        ThreePhase::Tools::initTableSync();
    } catch (const std::exception& e) {
        base::log_error(std::string("4x4x4 tables not prepared: ") + e.what());
    }
    try {
        ThreePhase::Search search;
        search.lastStageProbeMin = kLastStageProbeMin;
        engine_result_ = search.Solution(stickers);
    } catch (const ThreePhase::InvalidCube& e) {
        base::log_error(std::string("4x4x4: ") + e.what());
        throw ExceptionWrongColor();
    } catch (const ThreePhase::NotFound& e) {
        base::log_error(std::string("4x4x4: ") + e.what());
        throw ExceptionNotFound("no solution within the search's work budget");
    }
    std::istringstream words(engine_result_);
    for (std::string w; words >> w;) solution.push_back(w);
    _compress_whole_cube_rotations();
    _compress_redundant_steps();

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
