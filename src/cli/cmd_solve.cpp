// `cubewise solve`: solves cubes given as solve input strings (faces U, R, F, D, L, B).
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/solve/solve_input.h"
#include "app/solve/solve_road.h"
#include "base/log.h"
#include "cli/commands.h"
#include "cli/diagnosis_output.h"
#include "cube/pipelines/make_cube.h"
#include "cube/pipelines/rubiks_cube_333_twophase.h"

namespace cli {
namespace {

struct SolveOptions {
    int size = 0;
    bool json = false;
    bool verbose = false;
    bool engine_output = false;
    std::string engine = "classic";
    int max_length = 21;
    std::vector<std::int64_t> probes = {1000000, 500};
    std::string state;
};

// The guarded solve of the road, with the engine choice and the engine's own text.
struct Answer {
    std::unique_ptr<cube::RubiksCube> cube;
    std::string message;
    std::string engine_text;
};

Answer solve_with(const SolveOptions& opt, int size, const std::string& state) {
    Answer a;
    if (size != 3 || (opt.engine == "classic" && !opt.engine_output)) {
        auto outcome = app::SolveRoad::CheckAndSolve(size, state);
        a.cube = std::move(outcome.cube);
        a.message = outcome.message;
        return a;
    }
    std::unique_ptr<cube::RubiksCube333> c;
    if (opt.engine == "twophase")
        c = std::make_unique<cube::RubiksCube333TwoPhase>(
            state, "URFDLB",
            cube::RubiksCube333TwoPhase::Limits{opt.max_length, opt.probes[0], opt.probes[1]});
    else
        c = std::make_unique<cube::RubiksCube333>(state, "URFDLB");
    a.message = app::SolveRoad::GuardedSolve(*c);
    a.engine_text = c->engine_result();
    if (a.message.empty()) a.cube = std::move(c);
    return a;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Solves one input and prints the answer line; returns the exit code for it.
int solve_one(const SolveOptions& opt, const std::string& state, bool batch) {
    const int size = opt.size ? opt.size : app::size_for_length(state.size());
    if (size == 0) {
        const std::string why =
            "a solve input has 24, 54 or 96 letters, got " + std::to_string(state.size());
        std::cerr << "cubewise solve: " << why << "\n";
        if (batch) std::cout << "error: " << why << "\n";
        return kExitBadInput;
    }
    if (auto why = app::check_solve_input(state, size)) {
        std::cerr << "cubewise solve: " << *why << "\n";
        if (batch) std::cout << "error: " << *why << "\n";
        return kExitBadInput;
    }
    if (!cube::solver_available(size)) {
        const std::string why = "the " + std::to_string(size) + "x" + std::to_string(size) + "x" +
                                std::to_string(size) + " solver is not available yet";
        std::cerr << "cubewise solve: " << why << "\n";
        if (batch) std::cout << "error: " << why << "\n";
        return kExitUnavailable;
    }
    auto outcome = solve_with(opt, size, state);
    if (opt.engine_output) std::cout << "engine: " << outcome.engine_text << "\n";
    if (!outcome.message.empty()) {
        print_diagnosis(std::cerr, std::cout, opt.json, state, size, outcome.message);
        if (batch) std::cout << "error: " << outcome.message << "\n";
        return kExitFailure;
    }
    const auto& moves = outcome.cube->solution;
    if (opt.json) {
        nlohmann::ordered_json j;
        j["size"] = size;
        j["moves"] = moves;
        j["states"] = app::SolveRoad::StatesAlong(size, state, moves);
        std::cout << j.dump() << "\n";
    } else {
        std::cout << join(moves) << "\n";
    }
    return kExitOk;
}

}  // namespace

void add_solve_command(CLI::App& app, int& exit_code) {
    auto opt = std::make_shared<SolveOptions>();
    auto* cmd = app.add_subcommand(
        "solve", "solve a cube given by its six faces (U, R, F, D, L, B; letters URFDLB)");
    cmd->add_option("--size", opt->size, "cube order 2, 3 or 4 (default: from the length)")
        ->check(CLI::Range(2, 4));
    cmd->add_flag("--json", opt->json, "print size, moves and the states along the solution");
    cmd->add_option("--engine", opt->engine, "3x3x3 engine: classic (default) or twophase")
        ->check(CLI::IsMember({"classic", "twophase"}));
    cmd->add_option("--max-length", opt->max_length, "twophase: longest solution searched")
        ->check(CLI::Range(1, 30));
    cmd->add_option("--probes", opt->probes, "twophase: MAX,MIN probe limits")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::PositiveNumber);
    cmd->add_flag("--engine-output", opt->engine_output,
                  "also print the 3x3x3 engine's own result text");
    cmd->add_flag("-v,--verbose", opt->verbose, "show the model's and engines' log lines");
    cmd->add_option("STATE", opt->state, "the solve input string, or - to read one per line")
        ->required();
    cmd->callback([opt, &exit_code] {
        if (!opt->verbose) base::set_log_sink(nullptr);
        if (opt->state != "-") {
            exit_code = solve_one(*opt, opt->state, false);
            return;
        }
        int worst = kExitOk;
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            worst = std::max(worst, solve_one(*opt, line, true));
            std::cout.flush();
        }
        exit_code = worst;
    });
}

}  // namespace cli
