// `cubewise bench`: solve times and solution lengths over random cubes, through the same
// checked solve the `solve` command uses, for one mode of each order or every mode. Preparing
// the tables and the first solve are reported on their own line; the figures are of the warm
// solves after them. Every solution is replayed on a fresh model. The Google Benchmark
// programs in bench/ go deeper.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "base/log.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cube/notation.h"
#include "cube/pipelines/solve_outcome.h"

namespace cli {
namespace {

// A way of solving an order, by the name `--mode` takes.
struct Mode {
    int size = 0;
    std::string name;
    cube::SolveSettings settings;
};

struct BenchOptions {
    int size = 0;
    int count = 100;
    unsigned seed = 1;
    bool json = false;
    std::string mode;  // "" for the one the other options choose, "all" for every mode
    cube::SolveSettings settings;
};

// The modes of an order; the first is what `cubewise solve` does without options.
std::vector<Mode> modes_of(int size, const cube::SolveSettings& base) {
    auto with = [&](std::string name, bool shorter, bool first,
                    cube::SolveSettings::Engine engine) {
        cube::SolveSettings s = base;
        s.shorter = shorter;
        s.first = first;
        s.engine = engine;
        return Mode{size, std::move(name), s};
    };
    using E = cube::SolveSettings::Engine;
    switch (size) {
        case 2:
            return {with("default", false, false, E::Classic)};
        case 3: {
            Mode optimal = with("optimal", false, false, E::Classic);
            optimal.settings.optimal = true;
            return {with("short", true, false, E::Classic), with("first", true, true, E::Classic),
                    with("twophase", false, false, E::TwoPhase),
                    with("classic", false, false, E::Classic), optimal};
        }
        default:
            return {with("short", true, false, E::Classic),
                    with("plain", false, false, E::Classic)};
    }
}

// The mode the engine options choose for an order (the order's default when they say none).
std::string mode_of_options(int size, const cube::SolveSettings& s, bool engine_named) {
    if (size == 2) return "default";
    if (s.first && size == 3) return "first";
    if (s.shorter || !engine_named) return "short";
    if (size == 4) return "plain";
    return s.engine == cube::SolveSettings::Engine::TwoPhase ? "twophase" : "classic";
}

struct SizeReport {
    int size = 0;
    std::string mode;
    int count = 0;
    double tables_ms = 0;  // reading or building the tables
    double first_ms = 0;   // the first solve after that
    double median = 0, p90 = 0, p95 = 0, p99 = 0, worst = 0, mean_ms = 0;
    double cpu_ms = 0;  // mean CPU time of a solve, all threads (the search's work, for the
                        // optimal mode's many threads fairer than wall time on a busy machine)
    double mean_length = 0;
    int longest = 0;
    int failures = 0;            // no solution, or one that does not solve on replay
    std::map<int, int> lengths;  // solution length -> solves of that length
    std::map<int, std::vector<double>> ms_by_length;  // sorted solve times of each length
};

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    // For 100 values and p = 0.9 the rank is 90, which is index 89; for 4 values the median is the
    // second one, with no averaging. The input must not be empty, since the clamp needs an upper
    // bound of at least 1. The --count range guarantees that.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Solves and replays; the solution length, or -1 when it failed.
int solve_checked(int size, const std::string& state, const cube::SolveSettings& settings) {
    // Any status other than Solved gives -1, and r.cube is read only after that test. The replay
    // starts again from the input letters, so it does not depend on the solver's own model.
    // Callers time this whole function, so the replay is part of each figure.
    const cube::SolveResult r = cube::solve_state(size, state, settings);
    if (r.status != cube::SolveStatus::Solved) return -1;
    cube::RubiksCube replay(state, "URFDLB");
    for (const auto& m : r.cube->solution) replay.rotate(m);
    return replay.solved() ? static_cast<int>(r.cube->solution.size()) : -1;
}

SizeReport run(const Mode& mode, const BenchOptions& opt) {
    const int size = mode.size;
    std::mt19937 rng(opt.seed);
    SizeReport rep;
    rep.size = size;
    rep.mode = mode.name;
    rep.count = opt.count;
    {
        const auto t0 = std::chrono::steady_clock::now();
        cube::prepare_tables(size, mode.settings);
        rep.tables_ms = ms_since(t0);
    }
    {
        std::mt19937 warm_rng(opt.seed + 1000);
        const std::string warm = cube::random_state(size, warm_rng);
        const auto t0 = std::chrono::steady_clock::now();
        solve_checked(size, warm, mode.settings);
        rep.first_ms = ms_since(t0);
    }
    std::vector<double> ms;
    double moves = 0;
    const std::clock_t cpu0 = std::clock();
    for (int i = 0; i < opt.count; ++i) {
        const std::string state = cube::random_state(size, rng);
        const auto t0 = std::chrono::steady_clock::now();
        const int length = solve_checked(size, state, mode.settings);
        ms.push_back(ms_since(t0));
        if (length < 0) {
            ++rep.failures;
            continue;
        }
        moves += length;
        rep.lengths[length]++;
        rep.ms_by_length[length].push_back(ms.back());
        rep.longest = std::max(rep.longest, length);
    }
    rep.cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC / opt.count;
    std::sort(ms.begin(), ms.end());
    for (auto& [length, times] : rep.ms_by_length) std::sort(times.begin(), times.end());
    rep.median = percentile(ms, 0.5);
    rep.p90 = percentile(ms, 0.9);
    rep.p95 = percentile(ms, 0.95);
    rep.p99 = percentile(ms, 0.99);
    rep.worst = ms.back();
    double total = 0;
    for (double t : ms) total += t;
    rep.mean_ms = total / static_cast<double>(ms.size());
    const int solved = opt.count - rep.failures;
    rep.mean_length = solved ? moves / solved : 0.0;
    return rep;
}

void print_text(const SizeReport& r) {
    const std::string n = std::to_string(r.size) + "x" + std::to_string(r.size) + "x" +
                          std::to_string(r.size) + " " + r.mode;
    std::cout << std::fixed << std::setprecision(2);
    std::cout << n << " tables: " << r.tables_ms << " ms to read or build; first solve "
              << r.first_ms << " ms\n";
    std::cout << n << ": " << r.count << " warm solves, median " << r.median << " ms, p90 " << r.p90
              << " ms, p95 " << r.p95 << " ms, p99 " << r.p99 << " ms, worst " << r.worst
              << " ms, mean " << r.mean_ms << " ms (CPU " << r.cpu_ms << " ms); mean length "
              << r.mean_length << ", longest " << r.longest << ", failures " << r.failures << "\n";
    std::cout << n << " lengths:";
    for (const auto& [length, solves] : r.lengths) std::cout << " " << length << ":" << solves;
    std::cout << "\n" << n << " median ms by length:";
    for (const auto& [length, times] : r.ms_by_length)
        std::cout << " " << length << ":" << percentile(times, 0.5);
    std::cout << "\n";
}

nlohmann::ordered_json to_json(const SizeReport& r) {
    nlohmann::ordered_json j;
    j["size"] = r.size;
    j["mode"] = r.mode;
    j["count"] = r.count;
    j["tables_ms"] = r.tables_ms;
    j["first_solve_ms"] = r.first_ms;
    j["median_ms"] = r.median;
    j["p90_ms"] = r.p90;
    j["p95_ms"] = r.p95;
    j["p99_ms"] = r.p99;
    j["worst_ms"] = r.worst;
    j["mean_ms"] = r.mean_ms;
    j["cpu_mean_ms"] = r.cpu_ms;
    j["mean_length"] = r.mean_length;
    j["longest"] = r.longest;
    j["failures"] = r.failures;
    nlohmann::ordered_json lengths = nlohmann::ordered_json::object();
    for (const auto& [length, solves] : r.lengths) lengths[std::to_string(length)] = solves;
    j["lengths"] = lengths;
    nlohmann::ordered_json by_length = nlohmann::ordered_json::object();
    for (const auto& [length, times] : r.ms_by_length)
        by_length[std::to_string(length)] = {{"median_ms", percentile(times, 0.5)},
                                             {"worst_ms", times.back()}};
    j["ms_by_length"] = by_length;
    return j;
}

}  // namespace

void add_bench_command(CLI::App& app, int& exit_code) {
    auto opt = std::make_shared<BenchOptions>();
    auto engine = std::make_shared<std::string>("classic");
    auto* cmd = app.add_subcommand("bench", "time the checked solve over random cubes");
    cmd->add_option("--size", opt->size, "cube order 2, 3 or 4 (default: all three)")
        ->check(CLI::Range(2, 4));
    cmd->add_option("--count", opt->count, "warm solves per size")->check(CLI::Range(1, 100000));
    cmd->add_option("--seed", opt->seed, "random seed");
    cmd->add_option("--engine", *engine,
                    "3x3x3 engine: classic or twophase (default: the short search)")
        ->check(CLI::IsMember({"classic", "twophase"}));
    cmd->add_flag("--short", opt->settings.shorter, "short solutions within the budget (default)");
    cmd->add_flag("--first", opt->settings.first, "3x3x3: the second engine's first solution");
    cmd->add_option("--budget", opt->settings.budget_ms, "time budget in ms of the short searches")
        ->check(finite_range(1.0, 600000.0));
    cmd->add_option("--max-length", opt->settings.max_length, "second engine: length limit")
        ->check(CLI::Range(1, 30));
    cmd->add_option("--mode", opt->mode,
                    "short, first, twophase, classic or optimal (3x3x3), short or plain (4x4x4), "
                    "or all for every mode of each order but optimal (default: the mode the "
                    "other options choose)")
        ->check(
            CLI::IsMember({"all", "short", "first", "twophase", "classic", "optimal", "plain"}));
    cmd->add_flag("--json", opt->json, "one JSON object per order and mode");
    cmd->callback([opt, engine, cmd, &exit_code] {
        base::set_log_sink(nullptr);
        opt->settings.engine = *engine == "twophase" ? cube::SolveSettings::Engine::TwoPhase
                                                     : cube::SolveSettings::Engine::Classic;
        if (opt->settings.first) opt->settings.shorter = true;
        const bool engine_named = cmd->count("--engine") > 0;
        exit_code = kExitOk;
        bool any = false;
        for (int s : {2, 3, 4}) {
            if (opt->size != 0 && opt->size != s) continue;
            const std::string wanted =
                opt->mode.empty() ? mode_of_options(s, opt->settings, engine_named) : opt->mode;
            for (const Mode& mode : modes_of(s, opt->settings)) {
                // The optimal mode takes seconds a cube: only when asked for by name.
                if (wanted == "all" ? mode.name == "optimal" : wanted != mode.name) continue;
                any = true;
                const SizeReport r = run(mode, *opt);
                if (opt->json)
                    std::cout << to_json(r).dump() << "\n";
                else
                    print_text(r);
                std::cout.flush();
                if (r.failures) exit_code = kExitFailure;
            }
        }
        if (!any) {
            std::cerr << "cubewise bench: no order has the mode " << opt->mode << "\n";
            exit_code = kExitBadInput;
        }
    });
}

}  // namespace cli
