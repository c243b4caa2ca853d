#include "app/solve/optimal_engine.h"

#include <memory>

#include "base/log.h"
#include "cube/pipelines/solve_outcome.h"

namespace app {

OptimalEngine& OptimalEngine::Current() {
    static OptimalEngine engine{[] { return cube::optimal_tables_ready(); },
                                [](const cube::TableProgress& progress) {
                                    const std::string problem =
                                        cube::prepare_optimal_tables(progress);
                                    if (!problem.empty())
                                        base::log_info("optimal tables not kept: " + problem);
                                },
                                [](const std::string& input, std::atomic<bool>& cancel) {
                                    cube::SolveSettings settings;
                                    settings.optimal = true;
                                    settings.cancel = &cancel;
                                    return cube::solve_state(3, input, settings);
                                }};
    return engine;
}

}  // namespace app
