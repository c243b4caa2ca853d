// Where the moves and the time of a 4x4x4 solve go: one orientation of 100 random states
// solved by the engine alone, with the mean moves and thread CPU time of each phase and of
// the 3x3x3 stage. Arguments: reduced cubes finished per solve, their 3x3x3 time in ms, the
// reduced cubes taken from one phase-2 candidate, and the phase-2 solutions kept.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "cube/notation.h"
#include "engines/threephase/search.h"
#include "engines/threephase/tools.h"

namespace {

void BM_PhasesOf100RandomStates(benchmark::State& state) {
    ThreePhase::Tools::initTableSync();
    std::mt19937 rng(7);
    std::vector<std::string> inputs;
    for (int i = 0; i < 100; i++) inputs.push_back(cube::random_state(4, rng));
    std::array<double, 4> moves{}, cpu{};
    double total = 0, reduced = 0;
    for (auto _ : state) {
        moves = {};
        cpu = {};
        total = 0;
        reduced = 0;
        for (const std::string& input : inputs) {
            ThreePhase::Search search;
            search.candidates = static_cast<int>(state.range(0));
            search.lastStageBudgetMs = static_cast<double>(state.range(1));
            search.solutionsPerItem = static_cast<int>(state.range(2));
            search.phase2Solutions = static_cast<int>(state.range(3));
            search.lastStageProbeMin = 3000;
            search.Solution(input);
            total += search.totlen;
            reduced += search.reducedCubes;
            for (int p = 0; p < 4; p++) {
                moves[p] += search.phaseLengths[p];
                cpu[p] += search.phaseCpuMs[p];
            }
        }
    }
    const double n = static_cast<double>(inputs.size());
    state.counters["moves"] = total / n;
    state.counters["reduced_cubes"] = reduced / n;
    for (int p = 0; p < 4; p++) {
        const std::string name = p < 3 ? "phase" + std::to_string(p + 1) : "stage333";
        state.counters[name + "_moves"] = moves[p] / n;
        state.counters[name + "_cpu_ms"] = cpu[p] / n;
    }
}
BENCHMARK(BM_PhasesOf100RandomStates)
    ->Args({1, 0, 1, 100})
    ->Args({4, 20, 4, 100})
    ->Args({16, 100, 8, 400})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
