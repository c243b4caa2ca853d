// The 4x4x4 engine: preparing both table files from nothing, reading them, and solving 200
// random states (100 random outer and wide turns each) through the 4x4x4 pipeline. Run it
// alone: the first benchmark must find no tables in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/paths.h"
#include "cube/pipelines/rubiks_cube_444.h"
#include "engines/threephase/search.h"
#include "engines/threephase/tools.h"
#include "engines/twophase/table_state.h"

namespace {

namespace fs = std::filesystem;

// Works in a temporary data folder named after the process id, which main deletes at the end. The
// benchmarks run in the order they are registered and build on each other: the first writes the
// table files, the second forgets the tables in memory and reads the files back, the third solves
// with them. Each calls benchFolder before it touches a table, so the data folder is set even when
// a filter picks just one.
const std::string kSolved = std::string(16, 'U') + std::string(16, 'R') + std::string(16, 'F') +
                            std::string(16, 'D') + std::string(16, 'L') + std::string(16, 'B');

fs::path benchFolder() {
    // The static initialiser runs once, so later calls return the path and leave the files in
    // place for the next benchmark. Emptying the folder first matters because process ids are
    // reused and an earlier run may have left tables under the same name.
    static const fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("cubewise-bench-threephase-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        base::set_data_dir(d);
        return d;
    }();
    return dir;
}

// Returns the process's peak resident size in kB, or 0 where /proc has no such line; the caller
// divides by 1024 for MB.
long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_PrepareBothFilesFromNothing(benchmark::State& state) {
    benchFolder();
    for (auto _ : state) ThreePhase::Tools::initTableSync();
    state.counters["threephase.data bytes"] =
        static_cast<double>(fs::file_size(ThreePhase::Tools::threePhasePath()));
}
// A second iteration would find the tables already in memory, so there is just one.
BENCHMARK(BM_PrepareBothFilesFromNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadBothFiles(benchmark::State& state) {
    benchFolder();
    for (auto _ : state) {
        state.PauseTiming();
        // Both flags and the table level have to be cleared, or initTableSync would take the
        // tables as ready and read nothing. The timer is paused so that only the reading counts.
        ThreePhase::Search::inited = false;
        ThreePhase::Tools::initTableOK = false;
        TwoPhase::detail::setLevel(0);  // forget the 3x3x3 tables too
        state.ResumeTiming();
        ThreePhase::Tools::initTableSync();
    }
}
BENCHMARK(BM_ReadBothFiles)->Iterations(3)->Unit(benchmark::kMillisecond);

// Turns a solved cube 100 times and returns its facelets. Each turn joins a face, an optional w
// and a power, for example R, w and ' to Rw'.
std::string scrambled(std::mt19937& rng) {
    static const char* names[] = {"U", "R", "F", "D", "L", "B"};
    static const char* powers[] = {"", "2", "'"};
    cube::RubiksCube model(kSolved, "URFDLB");
    for (int i = 0; i < 100; i++)
        model.rotate(std::string(names[rng() % 6]) + (rng() % 2 ? "w" : "") + powers[rng() % 3]);
    return model.get_facelet_string(true);
}

void BM_Solve200RandomStates(benchmark::State& state) {
    benchFolder();
    ThreePhase::Tools::initTableSync();
    std::mt19937 rng(2024);
    std::vector<std::string> inputs;
    for (int i = 0; i < 200; i++) inputs.push_back(scrambled(rng));
    std::vector<double> millis;
    double moves = 0;
    int wrong = 0;
    for (auto _ : state) {
        millis.clear();
        moves = 0;
        wrong = 0;
        for (const std::string& input : inputs) {
            const auto t0 = std::chrono::steady_clock::now();
            // The time covers construction, the sanity check and the solve with its replay. The
            // cube is declared outside the try so that its solution can still be counted after a
            // throw.
            cube::RubiksCube444 cube(input, "URFDLB");
            try {
                cube.sanity_check();
                cube.solve();  // replays its solution on a copy and throws unless it solves
            } catch (const std::exception&) {
                // A failed cube still adds its time below, so millis has one entry per input and
                // the median of 200 is entry 100.
                wrong++;
            }
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            moves += static_cast<double>(cube.solution.size());
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["mean_moves"] = moves / static_cast<double>(inputs.size());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
    state.counters["wrong"] = wrong;
    state.counters["peak_MB"] = static_cast<double>(peakMemoryKb()) / 1024.0;
}
BENCHMARK(BM_Solve200RandomStates)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own, in place of BENCHMARK_MAIN, gives a point after the last benchmark at which
// to delete the folder. With the error_code overload a failed deletion does not throw, and the
// exit code stays 0.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    return 0;
}
