#include "app/solve/optimal_engine.h"

#include <memory>

#include "base/log.h"
#include "cube/pipelines/rubiks_cube_333_optimal.h"

namespace app {

OptimalEngine& OptimalEngine::Current() {
    static OptimalEngine engine{
        [] { return cube::optimal_tables_ready(); },
        [](const cube::TableProgress& progress) {
            const std::string problem = cube::prepare_optimal_tables(progress);
            if (!problem.empty()) base::log_info("optimal tables not kept: " + problem);
        },
        [](const std::string& input, std::atomic<bool>& cancel) {
            SolveRoad::Outcome out;
            try {
                out.cube = std::make_unique<cube::RubiksCube333Optimal>(input, "URFDLB", &cancel);
            } catch (const std::exception& e) {
                out.message = e.what();
                return out;
            }
            out.message = SolveRoad::GuardedSolve(*out.cube);
            if (!out.message.empty()) out.cube.reset();
            return out;
        }};
    return engine;
}

}  // namespace app
