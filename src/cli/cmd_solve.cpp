// `cubewise solve`: solves cubes given as solve input strings (faces U, R, F, D, L, B).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/solve/solve_road.h"
#include "base/log.h"
#include "cli/commands.h"
#include "cli/diagnosis_output.h"
#include "cli/option_checks.h"
#include "cli/ordered_batch.h"
#include "cli/progress_bar.h"
#include "cube/pipelines/solve_outcome.h"
#include "cube/tables.h"

namespace cli {
namespace {

struct SolveOptions {
    int size = 0;
    bool json = false;
    bool verbose = false;
    bool engine_output = false;
    std::string engine;  // "" for the default, the short search
    bool shorter = false;
    bool first = false;
    bool optimal = false;
    double budget_ms = 0;
    int max_length = 21;
    std::vector<std::int64_t> probes = {1000000, 500};
    int jobs = 0;
    std::string state;
    // The options given that apply to some orders only, as written on the command line.
    std::vector<std::string> given;
};

// The orders each order-specific option applies to.
struct OptionOrders {
    const char* name;
    std::vector<int> sizes;
};
const std::vector<OptionOrders> kOptionOrders = {
    {"--engine", {3}},        {"--first", {3}},    {"--max-length", {3}}, {"--probes", {3}},
    {"--engine-output", {3}}, {"--short", {3, 4}}, {"--budget", {3, 4}},  {"--optimal", {3}},
};

// The order of a solve input, as far as its length tells it (0 when it does not).
int order_of(const SolveOptions& opt, const std::string& state) {
    if (opt.size) return opt.size;
    const std::size_t letters = cube::letter_count(state);
    for (int n : {2, 3, 4})
        if (letters == static_cast<std::size_t>(6 * n * n)) return n;
    return 0;
}

// Why an option given does not apply to this order, or "".
std::string option_misfit(const SolveOptions& opt, int size) {
    if (size == 0) return "";
    for (const OptionOrders& o : kOptionOrders) {
        if (std::find(opt.given.begin(), opt.given.end(), o.name) == opt.given.end()) continue;
        if (std::find(o.sizes.begin(), o.sizes.end(), size) != o.sizes.end()) continue;
        const std::string n = std::to_string(size);
        return std::string(o.name) + " does not apply to a " + n + "x" + n + "x" + n;
    }
    return "";
}

// Exit code of each outcome.
constexpr int kExitNoSolution = 3;  // well-formed and possible, but nothing within the limits

// Turns a solve status into the exit code of the process. There is no default case, so a compiler
// can warn when a new status is not handled. Malformed leaves the switch and shares the last
// return.
int exit_code_for(cube::SolveStatus status) {
    switch (status) {
        case cube::SolveStatus::Solved:
        case cube::SolveStatus::AlreadySolved:
            return kExitOk;
        case cube::SolveStatus::Impossible:
            return kExitFailure;
        case cube::SolveStatus::NoSolution:
            return kExitNoSolution;
        case cube::SolveStatus::Malformed:
            break;
    }
    return kExitBadInput;
}

cube::SolveSettings settings_of(const SolveOptions& opt) {
    cube::SolveSettings s;
    s.engine = opt.engine == "twophase" ? cube::SolveSettings::Engine::TwoPhase
                                        : cube::SolveSettings::Engine::Classic;
    // The short search unless an engine is named; --short and --first ask for it anyway.
    s.shorter = opt.shorter || opt.first || opt.engine.empty();
    s.first = opt.first;
    s.optimal = opt.optimal;
    s.max_length = opt.max_length;
    s.probe_max = opt.probes[0];
    s.probe_min = opt.probes[1];
    s.budget_ms = opt.budget_ms;
    return s;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string moves_line(const SolveOptions& opt, int size, const std::string& state,
                       const std::vector<std::string>& moves, bool optimal = false) {
    if (!opt.json) return join(moves) + "\n";
    nlohmann::ordered_json j;
    j["size"] = size;
    j["moves"] = moves;
    if (optimal) j["optimal"] = true;
    j["states"] = app::SolveRoad::StatesAlong(size, state, moves);
    return j.dump() + "\n";
}

// A failure: its message on standard error, and in a batch its own "error:" line.
LineResult failure(const cube::SolveResult& r, bool batch, std::string text) {
    LineResult out;
    out.exit_code = exit_code_for(r.status);
    out.err = "cubewise solve: " + text + "\n";
    // Standard output of a batch has to stay in step with its input. If the third of five lines is
    // malformed, the third answer is its error line, and the other four keep their places.
    if (batch) out.out = "error: " + text + "\n";
    return out;
}

// The cube cannot be a cube (wrong colours, a twisted or flipped piece, parity).
// The message is followed by the diagnosis: what is wrong and where.
LineResult impossible_cube(const SolveOptions& opt, const std::string& state,
                           const cube::SolveResult& r, bool batch) {
    // failure supplies the exit code and the batch's error line; its standard error text is then
    // replaced by the longer diagnosis.
    LineResult out = failure(r, batch, r.message);
    std::ostringstream human, structured;
    // A batch keeps one answer line per input line: the structured diagnosis only for one cube.
    print_diagnosis(human, structured, opt.json && !batch, state, r.size, r.message);
    out.err = "cubewise solve: " + human.str();
    out.out = structured.str() + out.out;
    return out;
}

// Solves one input; the lines to print and the exit code for it.
LineResult solve_one(const SolveOptions& opt, const std::string& state, bool batch) {
    // A batch of mixed orders uses each option where it applies; one state, or a batch of
    // one given order, must not carry an option its order has no use for.
    const int order = batch && opt.size == 0 ? 0 : order_of(opt, state);
    if (const std::string why = option_misfit(opt, order); !why.empty()) {
        cube::SolveResult bad;
        bad.status = cube::SolveStatus::Malformed;
        return failure(bad, batch, why);
    }
    cube::SolveSettings settings = settings_of(opt);
    // One optimal solve at a terminal tells the length it is searching, on a line it clears.
    const bool tell_depth = opt.optimal && !batch && isatty(fileno(stderr));
    if (tell_depth)
        settings.on_depth = [](int length) {
            std::fprintf(stderr, "\rsearching %d moves...", length);
            std::fflush(stderr);
        };
    const cube::SolveResult r = cube::solve_state(opt.size, state, settings);
    if (tell_depth) std::fprintf(stderr, "\r%24s\r", "");
    LineResult out;
    if (opt.engine_output && r.size == 3 && r.status != cube::SolveStatus::Malformed) {
        std::string text = r.engine_text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        // A batch keeps one output line per input line: the engine's text goes beside it.
        (batch ? out.err : out.out) =
            (batch ? "cubewise solve: engine: " : "engine: ") + text + "\n";
    }
    LineResult answer;
    switch (r.status) {
        case cube::SolveStatus::Solved:
            answer.out = moves_line(opt, r.size, state, r.cube->solution, r.optimal);
            if (r.optimal)
                answer.err = "cubewise solve: optimal: " + std::to_string(r.cube->solution.size()) +
                             " moves, no solution is shorter\n";
            if (r.over_length)
                answer.err = "cubewise solve: no solution within " +
                             std::to_string(opt.max_length) +
                             " moves found in the budget; the best found has " +
                             std::to_string(r.cube->solution.size()) + " moves\n";
            break;
        case cube::SolveStatus::AlreadySolved:
            answer.out = moves_line(opt, r.size, state, {});
            answer.err = "cubewise solve: " + r.message + "\n";
            break;
        case cube::SolveStatus::Impossible:
            answer = impossible_cube(opt, state, r, batch);
            break;
        case cube::SolveStatus::NoSolution:
        case cube::SolveStatus::Malformed:
            answer = failure(r, batch, r.message);
            break;
    }
    out.out += answer.out;
    out.err += answer.err;
    out.exit_code = exit_code_for(r.status);
    return out;
}

// The optimal solver's tables ready before the first cube, built with a progress bar when
// missing; false (the reason told) when memory or disk is short.
bool prepare_optimal_tables() {
    if (cube::optimal_tables_ready()) return true;
    ProgressBar bar;
    std::string problem;
    try {
        problem = cube::prepare_optimal_tables([&bar](std::string_view p, double f) { bar(p, f); });
    } catch (const std::exception& e) {
        bar.finish();
        std::cerr << "cubewise solve: " << e.what() << "\n";
        return false;
    }
    bar.finish();
    if (!problem.empty())
        std::cerr << "cubewise solve: the optimal tables could not be stored (" << problem
                  << "); they are built again next time\n";
    return true;
}

// Writes the message before the answer. The flush lets a program at the other end of a pipe read
// each answer as soon as it is ready.
void print(const LineResult& r) {
    std::cerr << r.err;
    std::cout << r.out;
    std::cout.flush();
}

}  // namespace

void add_solve_command(CLI::App& app, int& exit_code) {
    auto opt = std::make_shared<SolveOptions>();
    auto* cmd = app.add_subcommand(
        "solve", "solve a cube given by its six faces (U, R, F, D, L, B; letters URFDLB)");
    cmd->add_option("--size", opt->size, "cube order 2, 3 or 4 (default: from the length)")
        ->check(CLI::Range(2, 4));
    cmd->add_flag("--json", opt->json, "print size, moves and the states along the solution");
    cmd->add_option("--engine", opt->engine,
                    "3x3x3 engine: classic or twophase (default: the second engine's short "
                    "search, as --short)")
        ->check(CLI::IsMember({"classic", "twophase"}));
    cmd->add_flag("--short", opt->shorter,
                  "the shortest solution found within the budget (the default); a 4x4x4 "
                  "tries several reduced cubes");
    cmd->add_flag("--first", opt->first,
                  "3x3x3: the second engine's first solution within --max-length (fast)");
    cmd->add_flag("--optimal", opt->optimal,
                  "3x3x3: a shortest solution (seconds to minutes on all cores; the first use "
                  "builds the tables, about 1.7 GB, with a progress bar)");
    cmd->add_option("--budget", opt->budget_ms,
                    "time budget per cube in ms (3x3x3: default 50 for the short search, 2000 "
                    "for --engine twophase; 4x4x4: of its 3x3x3 stages, default 60)")
        ->check(finite_range(1.0, 600000.0));
    cmd->add_option("--max-length", opt->max_length,
                    "second engine: longest solution searched (--short: length wanted)")
        ->check(CLI::Range(1, 30));
    cmd->add_option("--probes", opt->probes, "second engine: MAX,MIN probe limits")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::PositiveNumber);
    cmd->add_option("--jobs", opt->jobs, "with -: cubes solved at once (default: all cores)")
        ->check(CLI::Range(1, 1024));
    cmd->add_flag("--engine-output", opt->engine_output,
                  "also print the 3x3x3 engine's own result text");
    cmd->add_flag("-v,--verbose", opt->verbose, "show the model's and engines' log lines");
    cmd->add_option("STATE", opt->state, "the solve input string, or - to read one per line")
        ->required();
    cmd->callback([opt, cmd, &exit_code] {
        if (!opt->verbose) base::set_log_sink(nullptr);
        opt->given.clear();
        for (const OptionOrders& o : kOptionOrders)
            if (cmd->count(o.name) > 0) opt->given.push_back(o.name);
        const bool misfit =
            opt->state != "-" && !option_misfit(*opt, order_of(*opt, opt->state)).empty();
        if (opt->optimal && !misfit && !prepare_optimal_tables()) {
            exit_code = kExitFailure;
            return;
        }
        if (opt->state != "-") {
            const LineResult r = solve_one(*opt, opt->state, false);
            print(r);
            exit_code = r.exit_code;
            return;
        }
        const int jobs = opt->jobs > 0
                             ? opt->jobs
                             : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        exit_code = run_ordered(
            std::cin, jobs, [opt](const std::string& line) { return solve_one(*opt, line, true); },
            print);
    });
}

}  // namespace cli
