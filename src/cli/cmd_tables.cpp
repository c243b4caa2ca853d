/*
 * Prepares the solvers' table files from the command line and tells where they are. One callback
 * picks one of three preparations and turns its bool into the exit code. The three share the
 * callback's progress bar, handing it to the table code through a small lambda, and finish it
 * before they write any message, so that bar and text do not mix. A path error that reaches the
 * callback counts as bad input rather than as a failed job.
 */
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/paths.h"
#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "cube/tables.h"

namespace cli {
namespace {

// Prepares the 3x3x3 table file of the 4x4x4 stage; returns false when it could not be
// written.
bool prepare_twophase(const std::string& path_option, ProgressBar& bar) {
    using Source = cube::TableFileOutcome::Source;
    // An empty string stands for an option not given and selects the default file.
    const std::filesystem::path path =
        path_option.empty() ? cube::twophase_table_file() : std::filesystem::path(path_option);
    const cube::TableFileOutcome r =
        cube::prepare_twophase_tables(path, [&bar](std::string_view p, double f) { bar(p, f); });
    bar.finish();
    // AlreadyPrepared prints nothing, yet counts as success below.
    switch (r.source) {
        case Source::Read:
            std::cout << "read " << r.path.string() << "\n";
            break;
        case Source::Built:
            if (r.written)
                std::cout << "wrote " << r.path.string() << "\n";
            else
                std::cerr << "cubewise tables: built the tables but could not write "
                          << r.path.string() << " (" << r.problem << ")\n";
            break;
        case Source::AlreadyPrepared:
            break;
    }
    // Only tables that were built but not written count as failure: the command is there to leave
    // a file behind, so tables in memory alone are not enough.
    return r.source != Source::Built || r.written;
}

// Prepares both table files of the 4x4x4 engine in the data folder, drawing the worker's
// progress; returns false when the preparation failed.
bool prepare_both(ProgressBar& bar) {
    const std::vector<std::filesystem::path> files = cube::four_table_files();
    const std::string error =
        cube::prepare_four_tables_watched([&bar](std::string_view p, double f) { bar(p, f); });
    bar.finish();
    if (!error.empty()) {
        std::cerr << "cubewise tables: " << error << "\n";
        return false;
    }
    std::cout << "4x4x4 tables ready:\n";
    for (const std::filesystem::path& file : files) std::cout << "  " << file.string() << "\n";
    return true;
}

// Prepares the optimal solver's table file; returns false when it could not be had.
bool prepare_optimal(ProgressBar& bar) {
    // Outside the try below, so a path error from this call goes up to the callback and ends the
    // command before the long build.
    const std::filesystem::path path = cube::optimal_table_file();
    std::string problem;
    try {
        // Fails in two ways: an exception means there are no tables, a returned text means they
        // were built but not stored. Both give false here, whereas `cubewise solve` carries on
        // after the second, since it can use the tables from memory.
        problem = cube::prepare_optimal_tables([&bar](std::string_view p, double f) { bar(p, f); });
    } catch (const std::runtime_error& e) {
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
    // Static because CLI11 keeps a reference to the variable and fills it after this function has
    // returned; the callback can also use it without a capture.
    static std::string twophase_path;
    cmd->add_option("--twophase-file", twophase_path,
                    "prepare only the table file of the 3x3x3 stage, at this path");
    static bool optimal = false;
    cmd->add_flag("--optimal", optimal,
                  "prepare the optimal 3x3x3 solver's table file instead (about 1.7 GB, a minute on all cores)");
    cmd->callback([&exit_code] {
        ProgressBar bar;
        try {
            // --optimal is tested first, so a path given along with it is not used.
            const bool ok = optimal                 ? prepare_optimal(bar)
                            : twophase_path.empty() ? prepare_both(bar)
                                                    : prepare_twophase(twophase_path, bar);
            exit_code = ok ? kExitOk : kExitFailure;
        } catch (const base::PathError& e) {
            // The exception skipped the helper's own call to finish, so the bar is ended here
            // before the message.
            bar.finish();
            std::cerr << "cubewise tables: " << e.what() << "\n";
            exit_code = kExitBadInput;
        }
    });
}

}  // namespace cli
