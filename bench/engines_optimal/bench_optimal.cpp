// The optimal 3x3x3 solver: building its tables, and solve time against solution length.
// Cubes of each length are found by solving random cubes (uniform: 100 random turns) and
// keeping them by the length found; scrambles of 12 to 15 turns stand in for the short
// lengths random cubes rarely have. Counters: the length, the search nodes. Run it alone, on
// an otherwise idle machine; the tables come from the data folder when they are there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>
#include <vector>

#include "engines/optimal/search.h"
#include "engines/optimal/tables.h"

namespace {

using namespace Optimal;

Cubie random_cube(std::mt19937& rng, int turns) {
    Cubie c;
    int last = -1;
    for (int i = 0; i < turns; i++) {
        int m;
        do m = static_cast<int>(rng() % kMoves);
        while (m / 3 == last);
        last = m / 3;
        c = c * move_cubes()[m];
    }
    return c;
}

void BM_BuildTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tables::build());
    state.counters["MB"] = static_cast<double>(Tables::bytes_needed()) / (1 << 20);
}
BENCHMARK(BM_BuildTables)->Iterations(1)->Unit(benchmark::kSecond);

// Solves cubes `turns` random turns from solved (100: a random cube); one iteration a cube.
void BM_Solve(benchmark::State& state) {
    const Tables& tables = shared_tables();
    std::mt19937 rng(static_cast<unsigned>(state.range(0)));
    std::map<int, int> lengths;
    double nodes = 0;
    for (auto _ : state) {
        const Cubie c = random_cube(rng, static_cast<int>(state.range(0)));
        Search search(tables);
        const auto found = search.solve(c);
        lengths[static_cast<int>(found.size())]++;
        nodes += static_cast<double>(search.nodes());
    }
    for (const auto& [length, count] : lengths)
        state.counters["len" + std::to_string(length)] = count;
    state.counters["nodes/cube"] = nodes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Solve)->Arg(12)->Arg(14)->Arg(15)->Iterations(4)->Unit(benchmark::kSecond);
BENCHMARK(BM_Solve)->Arg(100)->Iterations(10)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
