// `cubewise bench`: solve times and solution lengths over random cubes, through the same road
// the app uses (check, solve, simplify). The Google Benchmark programs in bench/ go deeper.
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <random>

#include "app/solve/solve_road.h"
#include "base/log.h"
#include "cli/commands.h"

namespace cli {
namespace {

const std::vector<std::string> kTurns = {"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'",
                                         "D", "D2", "D'", "L", "L2", "L'", "B", "B2", "B'"};
const std::vector<std::string> kWide = {"Uw", "Rw", "Fw", "Dw2", "Lw'", "Bw"};

std::string random_state(int size, std::mt19937& rng) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<size_t>(size * size), c);
    cube::RubiksCube c(s, "URFDLB");
    const int moves = size == 4 ? 100 : 60;
    for (int i = 0; i < moves; ++i) {
        const bool wide = size == 4 && rng() % 3 == 0;
        c.rotate(wide ? kWide[rng() % kWide.size()] : kTurns[rng() % kTurns.size()]);
    }
    return c.get_facelet_string(true);
}

void run(int size, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<double> ms;
    double moves = 0;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const std::string state = random_state(size, rng);
        const auto t0 = std::chrono::steady_clock::now();
        auto outcome = app::SolveRoad::CheckAndSolve(size, state);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        if (!outcome.cube) {
            ++failures;
            continue;
        }
        moves += static_cast<double>(outcome.cube->solution.size());
    }
    std::sort(ms.begin(), ms.end());
    const int solved = count - failures;
    std::cout << size << "x" << size << "x" << size << ": " << count << " cubes, median "
              << std::fixed << std::setprecision(2) << ms[ms.size() / 2] << " ms, p99 "
              << ms[std::min(ms.size() - 1, ms.size() * 99 / 100)] << " ms, worst " << ms.back()
              << " ms (the first includes loading tables), mean length "
              << (solved ? moves / solved : 0.0) << ", failures " << failures << "\n";
}

}  // namespace

void add_bench_command(CLI::App& app, int& exit_code) {
    auto size = std::make_shared<int>(0);
    auto count = std::make_shared<int>(100);
    auto seed = std::make_shared<unsigned>(1);
    auto* cmd = app.add_subcommand("bench", "time the solve road over random cubes");
    cmd->add_option("--size", *size, "cube order 2, 3 or 4 (default: all three)")
        ->check(CLI::Range(2, 4));
    cmd->add_option("--count", *count, "cubes per size")->check(CLI::Range(1, 100000));
    cmd->add_option("--seed", *seed, "random seed");
    cmd->callback([size, count, seed, &exit_code] {
        base::set_log_sink(nullptr);
        for (int s : {2, 3, 4})
            if (*size == 0 || *size == s) run(s, *count, *seed);
        exit_code = kExitOk;
    });
}

}  // namespace cli
