/*
 * Builds the command-line parser, lets the add_* functions register their subcommands, and parses
 * once; the callback of the chosen subcommand runs inside that parse and leaves its result in
 * exit_code.
 */
#include <exception>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"cubewise: solves 2x2x2, 3x3x3 and 4x4x4 cubes from their six faces"};
    app.require_subcommand(1);
    int exit_code = cli::kExitOk;
    cli::add_solve_command(app, exit_code);
    cli::add_scan_command(app, exit_code);
    cli::add_scan_cube_command(app, exit_code);
    cli::add_tables_command(app, exit_code);
    cli::add_bench_command(app, exit_code);
    cli::add_app_command(app, exit_code);
    cli::add_state_command(app, exit_code);
    // ParseError is itself a std::exception, so its handler has to come first to tell bad input
    // from a failed job.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version exit 0; every option error is malformed input.
        return app.exit(e) == 0 ? cli::kExitOk : cli::kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "cubewise: " << e.what() << "\n";
        return cli::kExitFailure;
    }
    return exit_code;
}
