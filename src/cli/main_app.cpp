// cubewise-app: the `cubewise app` command (camera, screens, window), started by the front.
#include "cli/codec_messages.h"
#include "cli/commands.h"
#include "cli/run_cli.h"

int main(int argc, char** argv) {
    cli::hide_opencv_log();
    CLI::App app{"cubewise: the app"};
    app.require_subcommand(1);
    int exit_code = cli::kExitOk;
    cli::add_app_command(app, exit_code);
    return cli::run_cli(app, argc, argv, exit_code);
}
