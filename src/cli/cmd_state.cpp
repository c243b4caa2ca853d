// `cubewise state`: the solve input string of a cube after some moves, for scripts and tests.
#include <iostream>

#include "cli/commands.h"
#include "cube/notation.h"

namespace cli {

void add_state_command(CLI::App& app, int& exit_code) {
    auto size = std::make_shared<int>(3);
    auto moves = std::make_shared<std::string>();
    auto* cmd = app.add_subcommand("state", "print the solve input string of a cube after MOVES");
    cmd->add_option("--size", *size, "cube order 2, 3 or 4")->check(CLI::Range(2, 4));
    cmd->add_option("MOVES", *moves, "moves separated by blanks, applied to a solved cube");
    cmd->callback([size, moves, &exit_code] {
        try {
            std::cout << cube::state_after(*size, cube::parse_moves(*moves)) << "\n";
            exit_code = kExitOk;
        } catch (const cube::InvalidMove& e) {
            std::cerr << "cubewise state: " << e.what() << "\n";
            exit_code = kExitBadInput;
        }
    });
}

}  // namespace cli
