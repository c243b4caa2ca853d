// Model and 2x2x2 solver speed. Besides the timed loops, Solve222Distribution solves 1,000
// random states once and reports the median, worst, length histogram and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>

#include "base/log.h"
#include "cube/rubiks_cube_222.h"

namespace {

// Eighteen entries, six faces with three turns each. The users index it with rng() modulo its
// size, so the seeded sequences below depend on both its order and its length.
const std::vector<std::string> kFaceTurns = {"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'",
                                             "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};

// Scrambles a solved cube with 40 random turns and redraws any that ends up solved, so exactly
// count unsolved states come back. The same seed gives the same states on every run, which keeps
// timings comparable.
std::vector<std::string> random_states_222(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> out;
    while (static_cast<int>(out.size()) < count) {
        cube::RubiksCube c(cube::solved_state(2), "URFDLB");
        for (int i = 0; i < 40; ++i) c.rotate(kFaceTurns[rng() % kFaceTurns.size()]);
        if (!c.solved()) out.push_back(c.get_facelet_string(true));
    }
    return out;
}

void OuterMoves444(benchmark::State& state) {
    cube::RubiksCube c(cube::solved_state(4), "URFDLB");
    std::mt19937 rng(1);
    std::vector<std::string> moves(1024);
    for (auto& m : moves) m = kFaceTurns[rng() % kFaceTurns.size()];
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: i = 1024 reads moves[0] again.
        // Drawing the moves beforehand keeps the random generator out of the timed loop.
        c.rotate(moves[i++ & 1023]);
        // Bounds the recorded list, so memory doesn't depend on how many iterations the library
        // chooses.
        if (c.solution.size() > 4096) c.solution.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OuterMoves444);

void Solve222(benchmark::State& state) {
    base::set_log_sink(nullptr);
    const auto states = random_states_222(64, 5);
    size_t i = 0;
    for (auto _ : state) {
        // Construction from the string is timed together with the solve. Iteration 64 starts over
        // at the first state.
        cube::RubiksCube222 c(states[i++ % states.size()], "URFDLB");
        c.solve();
        benchmark::DoNotOptimize(c.solution);
    }
}
BENCHMARK(Solve222)->Unit(benchmark::kMillisecond);

void Solve222Distribution(benchmark::State& state) {
    base::set_log_sink(nullptr);
    const auto states = random_states_222(1000, 42);
    for (auto _ : state) {
        std::vector<double> ms;
        std::map<size_t, int> lengths;
        for (const auto& s : states) {
            const auto t0 = std::chrono::steady_clock::now();
            cube::RubiksCube222 c(s, "URFDLB");
            c.solve();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            ++lengths[c.solution.size()];
        }
        std::sort(ms.begin(), ms.end());
        // The indices need the sorted order: with 1000 times, the median is element 500 and p99 is
        // element 990, leaving nine slower solves above it.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["worst_ms"] = ms.back();
        for (const auto& [len, count] : lengths)
            state.counters["len" + std::to_string(len)] = count;
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        // Linux gives ru_maxrss in kilobytes, hence the division by 1024. It is the peak of the
        // whole process, so benchmarks that ran earlier count too.
        state.counters["peak_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(Solve222Distribution)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
