#pragma once
// Parses the command line with `app` and runs the chosen subcommand: the exit code of the
// subcommand, 0 after --help or --version, kExitBadInput for a malformed command line,
// kExitFailure when the subcommand throws.
#include <CLI/CLI.hpp>

namespace cli {

// The name every program shows in its usage lines and messages.
constexpr const char* kProgramName = "cubewise";

int run_cli(CLI::App& app, int argc, char** argv, const int& exit_code);

}  // namespace cli
