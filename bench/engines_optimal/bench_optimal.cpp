// The optimal 3x3x3 solver: building its tables, how far they see, and solve time against
// solution length. Cubes of 16 and 17 turns come from scrambles of that many turns, of 18 from
// random cubes (100 random turns), each kept when its shortest solution has that length; 20 is
// the superflip and 19 the superflip one turn along a shortest solution. Counters: search
// nodes per cube and per second (all threads). The tables come from the data folder (built
// there when missing, about 1.7 GB). Run it on an otherwise idle machine, or quote the load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <sstream>
#include <vector>

#include "engines/optimal/move_tables.h"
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

Cubie cube_of_turns(const char* text) {
    Cubie c;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        int m = 0;
        while (move_name(m) != w) m++;
        c = c * move_cubes()[m];
    }
    return c;
}

void BM_BuildTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tables::build().edges().size());
    state.counters["MB"] = static_cast<double>(Tables::bytes_needed()) / (1 << 20);
}
BENCHMARK(BM_BuildTables)->Iterations(1)->Unit(benchmark::kSecond);

// The pruning value: the mean distance each table gives a random cube, and of the bound the
// search uses (the largest of the edge table along three axes and the corner table).
void BM_TableDepth(benchmark::State& state) {
    const Tables& tables = shared_tables();
    std::mt19937 rng(1);
    double edge = 0, corners = 0, bound = 0;
    int cubes = 0;
    for (auto _ : state) {
        for (int n = 0; n < 2000; n++, cubes++) {
            const Cubie c = random_cube(rng, 100);
            int most = tables.corner_distance(c);
            corners += most;
            for (int k = 0; k < 3; k++) {
                const int h = tables.edge_distance(MoveTables::along_axis(c, k));
                if (k == 0) edge += h;
                most = std::max(most, h);
            }
            bound += most;
        }
    }
    state.counters["edge"] = edge / cubes;
    state.counters["corners"] = corners / cubes;
    state.counters["bound"] = bound / cubes;
}
BENCHMARK(BM_TableDepth)->Iterations(1)->Unit(benchmark::kMillisecond);

// One iteration a cube of the length asked for; cubes of other lengths are solved but not
// timed.
void BM_SolveLength(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const Tables& tables = shared_tables();
    const Cubie superflip = cube_of_turns("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2");
    std::mt19937 rng(static_cast<unsigned>(length));
    double nodes = 0, seconds = 0, cpu = 0;
    for (auto _ : state) {
        for (;;) {
            const Cubie c = length == 20   ? superflip
                            : length == 19 ? superflip * move_cubes()[0]
                                           : random_cube(rng, length == 18 ? 100 : length);
            Search search(tables);
            const auto t0 = std::chrono::steady_clock::now();
            const std::clock_t cpu0 = std::clock();
            const auto found = search.solve(c);
            const double cpu_s = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (static_cast<int>(found.size()) != length) {
                if (length < 19) continue;
                state.SkipWithError("the superflip's cube has another length");
                return;
            }
            state.SetIterationTime(s);
            seconds += s;
            cpu += cpu_s;
            nodes += static_cast<double>(search.nodes());
            break;
        }
    }
    state.counters["nodes/cube"] = nodes / static_cast<double>(state.iterations());
    state.counters["Mnodes/s"] = nodes / seconds / 1e6;
    state.counters["Mnodes/cpu_s"] = nodes / cpu / 1e6;
    state.counters["cpu_s/cube"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveLength)
    ->DenseRange(16, 18)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SolveLength)
    ->Arg(19)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
