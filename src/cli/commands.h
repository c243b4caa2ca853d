#pragma once
// Every subcommand of the `cubewise` program. Each add_* registers one subcommand on the
// app; when it runs, its callback stores the process exit code in `exit_code`. solve,
// tables, bench and state run in the `cubewise` front; scan and scan-cube in cubewise-vision,
// app in cubewise-app (see command_table.cpp).
#include <CLI/CLI.hpp>

namespace cli {

void add_solve_command(CLI::App& app, int& exit_code);      // cmd_solve.cpp
void add_scan_command(CLI::App& app, int& exit_code);       // cmd_scan.cpp
void add_scan_cube_command(CLI::App& app, int& exit_code);  // cmd_scan_cube.cpp
void add_tables_command(CLI::App& app, int& exit_code);     // cmd_tables.cpp
void add_bench_command(CLI::App& app, int& exit_code);      // cmd_bench.cpp
void add_app_command(CLI::App& app, int& exit_code);        // cmd_app.cpp
void add_state_command(CLI::App& app, int& exit_code);      // cmd_state.cpp

// Exit codes shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;   // the input was well-formed but the job failed
constexpr int kExitBadInput = 2;  // malformed input
// The installation is incomplete, as a shell reports a command it cannot run.
constexpr int kExitHelperBroken = 126;  // a helper program is there but cannot be started
constexpr int kExitNoHelper = 127;      // a helper program (or the program's folder) is missing

}  // namespace cli
