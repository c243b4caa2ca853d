// Table preparation and solving speed of the TwoPhase engine. Figures are reported as
// counters; nothing here asserts a speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/search.h"
#include "engines/twophase/table_state.h"
#include "engines/twophase/tools.h"
#include "engines/twophase/util.h"

using namespace TwoPhase;

namespace {

// Times building the engine's tables, restoring them from bytes held in memory, and solving 1,000
// cubes under four different limits. The tables are shared state: the two table benchmarks reset
// them under the table mutex in each iteration, and the solving ones call CoordCube::init first,
// so that they do not depend on which benchmark ran before. The four solve benchmarks share
// solveMany and differ just in depth limit, probe minimum and time budget. Each answer is replayed
// on a cubie cube after its time has been taken.
std::string tableBytes() {
    CoordCube::init(true);
    return Tools::fileBytes();
}

void BM_BuildAllTables(benchmark::State& state) {
    for (auto _ : state) {
        // One lock spans reset and build, so no other holder of the mutex meets the tables in
        // between. The reset is part of the measured time, here and in BM_ReadTableFile.
        std::unique_lock lock(detail::tableMutex());
        detail::resetTables();
        detail::buildTables(true, {});
    }
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadTableFile(benchmark::State& state) {
    // The bytes are fetched once, before the loop, so neither the first table preparation nor
    // making the bytes is timed.
    const std::string bytes = tableBytes();
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        {
            std::unique_lock lock(detail::tableMutex());
            detail::resetTables();
        }
        Tools::readFileBytes(bytes);
    }
}
BENCHMARK(BM_ReadTableFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// Random-state cubes (fixed seed): solution lengths and per-solve times. probeMin < 0 keeps
// improving until the probes or the time budget (budgetMs > 0) end.
void solveMany(benchmark::State& state, int maxDepth, int64_t probeMin = 500, double budgetMs = 0) {
    CoordCube::init(true);
    std::mt19937 rng(20240601);
    // The ranges cover each coordinate in full: 8! = 40320 corner orders, 3^7 = 2187 twists and
    // 2^11 = 2048 flips, as the last corner's twist and the last edge's flip follow from the
    // others. Edge orders run to 12! - 1 = 479001599.
    std::uniform_int_distribution<int> cperm(0, 40319), twist(0, 2186), flip(0, 2047);
    std::uniform_int_distribution<int> eperm(0, 479001599);
    std::vector<std::string> cubes;
    for (int i = 0; i < 1000; i++) {
        const int c = cperm(rng);
        // Turns can reach a cube only if its corner and edge permutations have the same parity.
        // Edges are redrawn until they match the corners; about every second draw does.
        int e = eperm(rng);
        while (Util::getNParity(e, 12) != Util::getNParity(c, 8)) e = eperm(rng);
        cubes.push_back(Util::toFaceCube(CubieCube(c, twist(rng), e, flip(rng))));
    }
    std::vector<double> ms;
    double lengthSum = 0;
    int longest = 0, wrong = 0;
    for (auto _ : state) {
        ms.clear();
        lengthSum = 0;
        longest = wrong = 0;
        for (const std::string& f : cubes) {
            Search search;
            const auto t0 = std::chrono::steady_clock::now();
            // The deadline counts from t0, the start of the measured time. Without a budget none
            // is set, and depth and probes alone bound the search.
            if (budgetMs > 0)
                search.setDeadline(t0 + std::chrono::duration_cast<Search::Clock::duration>(
                                            std::chrono::duration<double, std::milli>(budgetMs)));
            const std::string sol =
                search.solution(f, maxDepth, 1000000, probeMin < 0 ? 1000000 : probeMin, 0);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            // Replay on the cubie cube read from the facelets.
            CubieCube c = CubieCube();
            // Colours become their position in URFDLB, so F is stored as 2.
            int8_t colors[54];
            for (int i = 0; i < 54; i++)
                colors[i] = static_cast<int8_t>(std::string("URFDLB").find(f[i]));
            Util::toCubieCube(std::span<const int8_t, 54>(colors, 54), c);
            int n = 0;
            // A move takes three characters: face, power and a blank. The power is 0 for a plain
            // turn, 1 for a half turn and 2 for an inverse one, and moveCube holds three entries
            // per face: U2 is entry 0 * 3 + 1 = 1, F' is 2 * 3 + 2 = 8. After the loop n is the
            // number of moves.
            for (size_t i = 0; i + 1 < sol.size(); i += 3, n++) {
                const int face = static_cast<int>(std::string("URFDLB").find(sol[i]));
                const int pow = sol[i + 1] == ' ' ? 0 : sol[i + 1] == '2' ? 1 : 2;
                // Corners and edges are multiplied separately, so one turn needs both calls.
                CubieCube::CornMult(c, CubieCube::moveCube[face * 3 + pow], c);
                CubieCube::EdgeMult(c, CubieCube::moveCube[face * 3 + pow], c);
            }
            if (sol.rfind("Error", 0) == 0 || !(c == CubieCube()) || n > maxDepth) wrong++;
            lengthSum += n;
            longest = std::max(longest, n);
        }
    }
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double t : ms) total += t;
    // With 1,000 sorted times the median is entry 500, p90 entry 900 and p99 entry 990.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 90 / 100];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
    state.counters["mean_ms"] = total / static_cast<double>(ms.size());
    state.counters["mean_len"] = lengthSum / static_cast<double>(cubes.size());
    state.counters["max_len"] = longest;
    state.counters["wrong"] = wrong;
}

void BM_Solve1000_MaxLength21(benchmark::State& state) {
    solveMany(state, 21);
}
// Solves the same cubes as the 21-move benchmark, since the seed is fixed, so the difference
// between the two is the price of one move less.
void BM_Solve1000_MaxLength20(benchmark::State& state) {
    solveMany(state, 20);
}
BENCHMARK(BM_Solve1000_MaxLength21)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Solve1000_MaxLength20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The short modes: the best within 50 ms, and the first solution within 21 moves.
void BM_Solve1000_Best50ms(benchmark::State& state) {
    solveMany(state, 21, -1, 50);
}
void BM_Solve1000_First(benchmark::State& state) {
    solveMany(state, 21, 0);
}
BENCHMARK(BM_Solve1000_Best50ms)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Solve1000_First)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
