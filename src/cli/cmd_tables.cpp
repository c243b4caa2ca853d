#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "base/paths.h"
#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "engines/optimal/tables.h"
#include "engines/threephase/tools.h"
#include "engines/twophase/tools.h"

namespace cli {
namespace {

// Prepares the 3x3x3 table file of the 4x4x4 stage; returns false when it could not be
// written.
bool prepare_twophase(const std::string& path_option, ProgressBar& bar) {
    namespace T = TwoPhase::Tools;
    const std::filesystem::path path =
        path_option.empty() ? T::default_table_path() : std::filesystem::path(path_option);
    const T::PrepareResult r =
        T::ensure_tables(path, [&bar](std::string_view p, double f) { bar(p, f); });
    bar.finish();
    switch (r.source) {
        case T::PrepareResult::Source::Read:
            std::cout << "read " << r.path.string() << "\n";
            break;
        case T::PrepareResult::Source::Built:
            if (r.written)
                std::cout << "wrote " << r.path.string() << "\n";
            else
                std::cerr << "cubewise tables: built the tables but could not write "
                          << r.path.string() << " (" << r.problem << ")\n";
            break;
        case T::PrepareResult::Source::AlreadyPrepared:
            break;
    }
    return r.source != T::PrepareResult::Source::Built || r.written;
}

// Prepares both table files of the 4x4x4 engine in the data folder, drawing the worker's
// progress; returns false when the preparation failed.
bool prepare_both(ProgressBar& bar) {
    namespace T = ThreePhase;
    const std::filesystem::path two = T::Tools::twoPhasePath(), three = T::Tools::threePhasePath();
    T::TableRoutine routine = T::Tools::initTableAsync();
    while (routine.resume()) {
        const T::PreparationStatus status = T::Tools::status();
        if (!status.phase.empty()) bar(status.phase, status.percent / 100.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bar.finish();
    if (!routine.succeeded()) {
        std::cerr << "cubewise tables: " << T::Tools::status().error << "\n";
        return false;
    }
    std::cout << "4x4x4 tables ready:\n  " << two.string() << "\n  " << three.string() << "\n";
    return true;
}

// Prepares the optimal solver's table file; returns false when it could not be had.
bool prepare_optimal(ProgressBar& bar) {
    const std::filesystem::path path = Optimal::default_table_path();
    std::string problem;
    try {
        Optimal::shared_tables(
            path, [&bar](std::string_view p, double f) { bar(p, f); }, &problem);
    } catch (const Optimal::TableError& e) {
        bar.finish();
        std::cerr << "cubewise tables: " << e.what() << "\n";
        return false;
    }
    bar.finish();
    if (!problem.empty()) {
        std::cerr << "cubewise tables: built the optimal tables but could not write "
                  << path.string() << " (" << problem << ")\n";
        return false;
    }
    std::cout << "optimal tables ready:\n  " << path.string() << "\n";
    return true;
}

}  // namespace

void add_tables_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand(
        "tables", "prepare the table files of the 4x4x4 engine and report where they are");
    static std::string twophase_path;
    cmd->add_option("--twophase-file", twophase_path,
                    "prepare only the table file of the 3x3x3 stage, at this path");
    static bool optimal = false;
    cmd->add_flag("--optimal", optimal,
                  "prepare the optimal 3x3x3 solver's table file instead (about 190 MB)");
    cmd->callback([&exit_code] {
        ProgressBar bar;
        try {
            const bool ok = optimal                 ? prepare_optimal(bar)
                            : twophase_path.empty() ? prepare_both(bar)
                                                    : prepare_twophase(twophase_path, bar);
            exit_code = ok ? kExitOk : kExitFailure;
        } catch (const base::PathError& e) {
            bar.finish();
            std::cerr << "cubewise tables: " << e.what() << "\n";
            exit_code = kExitBadInput;
        }
    });
}

}  // namespace cli
