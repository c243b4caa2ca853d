#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "cli/commands.h"
#include "cube/tables.h"

namespace cli {
namespace {

// One-line progress bar on standard error, redrawn in place.
class ProgressBar {
  public:
    void operator()(std::string_view phase, double fraction) {
        const int width = 30;
        const int filled = static_cast<int>(fraction * width + 0.5);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(width, ' ');
        std::fprintf(stderr, "\r[%s] %3d%% %-40.*s", bar.c_str(),
                     static_cast<int>(fraction * 100 + 0.5), static_cast<int>(phase.size()),
                     phase.data());
        std::fflush(stderr);
        drawn_ = true;
    }
    void finish() {
        if (drawn_) std::fputc('\n', stderr);
        drawn_ = false;
    }

  private:
    bool drawn_ = false;
};

// Prepares the 3x3x3 table file of the 4x4x4 stage; returns false when it could not be
// written.
bool prepare_twophase(const std::string& path_option, ProgressBar& bar) {
    using Source = cube::TableFileOutcome::Source;
    const std::filesystem::path path =
        path_option.empty() ? cube::twophase_table_file() : std::filesystem::path(path_option);
    const cube::TableFileOutcome r =
        cube::prepare_twophase_tables(path, [&bar](std::string_view p, double f) { bar(p, f); });
    bar.finish();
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

}  // namespace

void add_tables_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand(
        "tables", "prepare the table files of the 4x4x4 engine and report where they are");
    static std::string twophase_path;
    cmd->add_option("--twophase-file", twophase_path,
                    "prepare only the table file of the 3x3x3 stage, at this path");
    cmd->callback([&exit_code] {
        ProgressBar bar;
        try {
            const bool ok =
                twophase_path.empty() ? prepare_both(bar) : prepare_twophase(twophase_path, bar);
            exit_code = ok ? kExitOk : kExitFailure;
        } catch (const base::PathError& e) {
            bar.finish();
            std::cerr << "cubewise tables: " << e.what() << "\n";
            exit_code = kExitBadInput;
        }
    });
}

}  // namespace cli
