// Table load time and solve times of the 3x3x3 engine over 1,000 uniformly random cubes
// (fixed seed). Solve figures are counters: median, 99th percentile and worst time in ms, mean
// solution length, and the number of results that are not a correct solution of at most 22 moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/paths.h"
#include "engines/classic/cubie_cube.h"
#include "engines/classic/face_cube.h"
#include "engines/classic/move_text.h"
#include "engines/classic/random_cube.h"
#include "engines/classic/search.h"
#include "engines/classic/table_store.h"

namespace {

// Draws cubes from a seeded generator as facelet strings, gives each to Classic::Search::solution
// and replays the answer on a cubie cube. The replay lies outside the steady_clock span and runs
// with the benchmark timer paused, so it adds to neither figure. The tables are loaded before the
// solve loop, which keeps loading out of the first solve's time.
constexpr int CUBES = 1000;

std::vector<std::string> randomCubes() {
    std::mt19937_64 rng(20240601);
    std::vector<std::string> cubes;
    for (int i = 0; i < CUBES; ++i)
        cubes.push_back(Classic::randomCubieCube(rng).toFaceCube().to_fc_String());
    return cubes;
}

// Applies the parsed moves to the cube read from the facelets and compares it with a default
// CubieCube, the solved one. Text that does not parse, or has 23 moves or more, counts as not
// solving.
bool solves(const std::string& facelets, const std::string& text) {
    const auto moves = Classic::parseMoveText(text);
    if (!moves || moves->size() > 22) return false;
    Classic::CubieCube c = Classic::FaceCube(facelets).toCubieCube();
    for (int m : *moves) c.move(m);
    return c == Classic::CubieCube();
}

double peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    // VmHWM is the peak resident size in kB. The label has six characters, so substr(6) starts at
    // the blanks before the number, which stod skips, and 204800 kB gives 200. Without such a line
    // the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_LoadTables(benchmark::State& state) {
    const auto dir = Classic::tableDir();
    for (auto _ : state) {
        Classic::TableLoadReport report;
        benchmark::DoNotOptimize(Classic::loadTables(dir, &report));
        // A rebuilt table would make this the time of a build and not of a load, so the run is
        // reported as an error.
        if (!report.rebuilt.empty()) state.SkipWithError("tables missing or damaged");
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

void BM_SolveRandomCubes(benchmark::State& state) {
    Classic::loadAllTables();
    const std::vector<std::string> cubes = randomCubes();
    std::vector<double> ms;
    double moves = 0;
    int bad = 0;
    for (auto _ : state) {
        // Every iteration starts afresh, so the counters describe the last pass over the cubes.
        ms.clear();
        moves = 0;
        bad = 0;
        for (const std::string& cube : cubes) {
            std::string info;
            const auto start = std::chrono::steady_clock::now();
            const std::string text = Classic::Search::solution(cube, info, 22, 6000, false);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            state.PauseTiming();
            if (!solves(cube, text)) ++bad;
            if (const auto parsed = Classic::parseMoveText(text)) moves += double(parsed->size());
            state.ResumeTiming();
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["mean_moves"] = moves / static_cast<double>(cubes.size());
    state.counters["bad"] = bad;
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_SolveRandomCubes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
