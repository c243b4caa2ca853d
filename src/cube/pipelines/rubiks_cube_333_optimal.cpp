/*
 * Runs a fresh optimal search over the shared tables for each engine call and turns a table
 * failure into ExceptionNotFound, an error that solve() may raise anyway.
 */
#include "cube/pipelines/rubiks_cube_333_optimal.h"

#include "cube/exceptions.h"
#include "engines/optimal/optimal.h"

namespace cube {

RubiksCube333Optimal::RubiksCube333Optimal(const std::string& state_string,
                                           const std::string& order, std::atomic<bool>* cancel,
                                           std::function<void(int)> on_depth)
    : RubiksCube333(state_string, order), cancel_(cancel), on_depth_(std::move(on_depth)) {}

std::string RubiksCube333Optimal::engine_solution(const std::string& facelets) {
    try {
        Optimal::Search search(Optimal::shared_tables());
        // The flag is borrowed: its owner must keep it alive until the solve ends.
        search.cancel = cancel_;
        search.on_depth = on_depth_;
        return search.solve(facelets);
    } catch (const Optimal::TableError& e) {
        throw ExceptionNotFound(e.what());
    }
}

}  // namespace cube
