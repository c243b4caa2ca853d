/*
 * Connects the four functions of the engine to the cube library's optimal 3x3x3 search and its
 * tables, in one object shared by the whole process, whose functions can be replaced through the
 * reference it returns.
 */
#include "app/solve/optimal_engine.h"

#include "base/log.h"
#include "cube/pipelines/solve_outcome.h"

namespace app {

OptimalEngine& OptimalEngine::Current() {
    static OptimalEngine engine{
        [] { return cube::optimal_tables_ready(); }, [] { return cube::optimal_table_bytes(); },
        [](const cube::TableProgress& progress, std::atomic<bool>& cancel) {
            const std::string problem = cube::prepare_optimal_tables(progress, &cancel);
            // A returned text is only logged and the preparation still counts as done; the caller
            // hears of a failure through an exception alone.
            if (!problem.empty()) base::log_info("optimal tables not kept: " + problem);
        },
        [](const std::string& input, std::atomic<bool>& cancel,
           const std::function<void(int)>& onDepth) {
            cube::SolveSettings settings;
            settings.optimal = true;
            settings.cancel = &cancel;
            settings.on_depth = onDepth;
            return cube::solve_state(3, input, settings);
        }};
    return engine;
}

}  // namespace app
