/*
 * Solves a 3x3x3 by handing its facelets to the classic engine and replaying the answer on the
 * model. The centres are turned first, then the engine's text is read into a typed result, whose
 * errors become exceptions. The recorded solution is compressed only after the replay has left the
 * model solved.
 */
#include "cube/pipelines/rubiks_cube_333.h"

#include <sstream>

#include "base/log.h"
#include "cube/pipelines/engine_result.h"
#include "engines/classic/classic.h"

namespace cube {

RubiksCube333::RubiksCube333(const std::string& state_string, const std::string& order,
                             const void* colormap)
    : RubiksCube(state_string, order, colormap) {}

void RubiksCube333::solve() {
    if (solved()) throw ExceptionSolved();
    orient_centres();
    solve_333();
    _compress_whole_cube_rotations();
    _compress_redundant_steps();
}

void RubiksCube333::orient_centres() {
    rotate_U_to_U();
    rotate_F_to_F();
}

void RubiksCube333::solve_333() {
    if (solved()) return;
    const std::string facelets = get_facelet_string(false);
    engine_result_ = engine_solution(facelets);
    const EngineResult result = read_engine_result(engine_result_);
    // Codes 1 to 6 mean the stickers form no possible cube; 7 and 8 fall through to the next check
    // as a search that ended early.
    if (result.impossible()) {
        base::log_error("parity error made classic barf,  classic " + facelets);
        throw ExceptionEngine();
    }
    if (!result.ok()) {
        base::log_error(engine_result_ + " within " + std::to_string(max_length()) + " moves for " +
                        facelets);
        throw ExceptionNotFound::within(max_length());
    }
    base::log_info("classic        : " + facelets);
    std::istringstream moves(result.moves);
    // Each rotate turns the model and also appends the move to `solution`, so the replay builds
    // the answer.
    for (std::string move; moves >> move;) rotate(move);

    // The model itself decides whether the engine's moves worked; reaching the end unsolved
    // throws.
    if (solved()) return;
    solve_OLL();
    if (solved()) return;
    solve_PLL();
    if (solved()) return;
    base::log_error("We hit either OLL or PLL parity and could not solve it");
    throw ExceptionNotFound("the engine's moves do not solve the cube");
}

std::string RubiksCube333::engine_solution(const std::string& facelets) {
    std::string info;
    return Classic::Search::solution(facelets, info, MAX_DEPTH, TIME_OUT, false);
}

void RubiksCube333::solve_OLL() {
    base::log_error("OLL should never happen on " + std::to_string(size) +
                    ", the cube given to us to solve is invalid");
}

void RubiksCube333::solve_PLL() {
    base::log_error("PLL should never happen on " + std::to_string(size) +
                    ", the cube given to us to solve is invalid");
}

}  // namespace cube
