#include <iostream>

#include "cli/commands.h"

namespace cli {

// Placeholder until its subsystem lands.
void add_app_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand("app", "not available yet");
    cmd->allow_extras();
    cmd->callback([&exit_code] {
        std::cerr << "cubewise app: not available yet\n";
        exit_code = kExitUnavailable;
    });
}

}  // namespace cli
