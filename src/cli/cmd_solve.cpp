#include <iostream>

#include "cli/commands.h"

namespace cli {

void add_solve_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand("solve", "solve a cube given by its six faces");
    cmd->allow_extras();
    cmd->callback([&exit_code] {
        std::cerr << "cubewise solve: not available yet\n";
        exit_code = kExitUnavailable;
    });
}

}  // namespace cli
