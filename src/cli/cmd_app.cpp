// `cubewise app`: the app's frame loop; --headless runs it without a window and prints the log.
#include <iostream>

#include "app/launcher/headless_run.h"
#include "base/log.h"
#include "cli/commands.h"

namespace cli {

void add_app_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand("app", "run the app (--headless: no window, log printed)");
    auto headless = std::make_shared<bool>(false);
    auto options = std::make_shared<app::HeadlessOptions>();
    cmd->add_flag("--headless", *headless, "run the frame loop without a window");
    cmd->add_option("--frames", options->frames, "number of frames to run (30 per second)")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--camera", options->cameraPath,
                    "camera source: a picture, a folder of pictures, a video or /dev/videoN");
    cmd->callback([&exit_code, headless, options] {
        if (!*headless) {
            std::cerr << "cubewise app: the window is not built in yet; use --headless\n";
            exit_code = kExitUnavailable;
            return;
        }
        base::set_log_threshold(base::LogLevel::Debug);
        base::set_log_sink([](base::LogLevel level, const std::string& text) {
            std::cout << base::to_string(level) << ": " << text << "\n";
        });
        try {
            const app::HeadlessResult result = app::RunHeadless(*options);
            std::cout << "frames: " << result.framesRun << " (" << result.seconds << " s)\n";
            exit_code = kExitOk;
        } catch (const std::invalid_argument& e) {
            std::cerr << "cubewise app: " << e.what() << "\n";
            exit_code = kExitBadInput;
        } catch (const std::exception& e) {
            std::cerr << "cubewise app: start-up failed: " << e.what() << "\n";
            exit_code = kExitFailure;
        }
        std::cout.flush();
    });
}

}  // namespace cli
