// cubewise-vision: the picture commands of `cubewise` (scan, scan-cube), started by the front.
#include "cli/codec_messages.h"
#include "cli/commands.h"
#include "cli/run_cli.h"

int main(int argc, char** argv) {
    cli::hide_opencv_log();
    CLI::App app{"cubewise: the picture commands"};
    app.require_subcommand(1);
    int exit_code = cli::kExitOk;
    cli::add_scan_command(app, exit_code);
    cli::add_scan_cube_command(app, exit_code);
    return cli::run_cli(app, argc, argv, exit_code);
}
