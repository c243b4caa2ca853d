// The `cubewise` front. The solver commands run here; the camera and window commands run in
// helper programs, so this program never loads the libraries those need.
#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/forward.h"
#include "cli/run_cli.h"

int main(int argc, char** argv) {
    if (argc > 1)
        if (const auto* info = cli::find_command(argv[1]); info && info->program)
            return cli::exec_helper(info->program, argv);

    CLI::App app{"cubewise: solves 2x2x2, 3x3x3 and 4x4x4 cubes from their six faces"};
    app.require_subcommand(1);
    app.footer(cli::examples_text());
    int exit_code = cli::kExitOk;
    cli::add_solve_command(app, exit_code);
    cli::add_state_command(app, exit_code);
    cli::add_tables_command(app, exit_code);
    cli::add_bench_command(app, exit_code);
    // Listed in --help; a command line naming them never reaches the parser (see above).
    for (const auto& c : cli::command_table())
        if (c.program) app.add_subcommand(c.name, c.summary);
    return cli::run_cli(app, argc, argv, exit_code);
}
