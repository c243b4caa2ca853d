// `cubewise app`: the app with its screens, in a window or headless. With --autopilot it
// follows the screens as a person would, prints the solution and whether the cube view ended
// solved, and fails when a step fails.
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "cli/commands.h"
#include "platform/device.h"
#include "ui/app_harness.h"
#include "ui/autopilot_lines.h"

namespace cli {
namespace {

struct AppArgs {
    bool headless = false;
    bool window = false;
    bool autopilot = false;
    bool verbose = false;
    // 0 means not given. Otherwise the number of frames to run, the frame to save with
    // --screenshot, or the limit with --screen and --autopilot.
    int frames = 0;
    std::string camera;
    std::string scramble;
    int size = 3;
    unsigned seed = 1;
    std::string lang;
    std::string screenshot;
    std::string screen;
    bool stay = false;
    std::string windowSize;
};

// The first and the last error line the camera logged while the app ran (why it failed, and
// how), for the final message.
class CameraErrors {
  public:
    CameraErrors() {
        // The sink holds this object's address, so the object must stay in place while installed:
        // copying is deleted and the destructor puts the earlier sink back.
        previous_ = base::set_log_sink([this](base::LogLevel level, const std::string& text) {
            // rfind from position 0 tests only the start of the text. The prefix is eight
            // characters long, which is what substr(8) strips: "camera: no signal" is kept as "no
            // signal".
            if (level == base::LogLevel::Error && text.rfind("camera: ", 0) == 0) {
                std::lock_guard lock(mutex_);
                if (first_.empty()) first_ = text.substr(8);
                last_ = text.substr(8);
            }
            // Called after the lock is released, so a slow earlier sink doesn't hold up lines().
            // Every line is passed on, camera error or not.
            if (previous_) previous_(level, text);
        });
    }
    ~CameraErrors() { base::set_log_sink(std::move(previous_)); }
    CameraErrors(const CameraErrors&) = delete;
    CameraErrors& operator=(const CameraErrors&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        if (first_.empty()) return {};
        // A single error is both first and last and would otherwise be printed twice.
        if (first_ == last_) return {first_};
        return {first_, last_};
    }

  private:
    base::LogSink previous_;
    mutable std::mutex mutex_;
    std::string first_, last_;
};

// A headless or autopilot run whose camera failed has failed, whatever else happened.
int CameraFailure(const CameraErrors& errors) {
    const std::vector<std::string> lines = errors.lines();
    for (const std::string& line : lines)
        std::cerr << "cubewise app: the camera failed: " << line << "\n";
    return lines.empty() ? kExitOk : kExitFailure;
}

// Carries out one run and returns the exit code. Options that contradict each other throw
// std::invalid_argument before the harness is built, and the command's callback turns that into
// kExitBadInput; other exceptions become kExitFailure. After that one of three paths is taken:
// reach a screen, follow the autopilot, or simply step frames.
int Run(const AppArgs& args) {
    if (!args.lang.empty()) platform::set_language_override(args.lang);
    if (args.stay && args.screen.empty()) throw std::invalid_argument("--stay needs --screen NAME");
    if (args.stay && args.headless)
        throw std::invalid_argument("--stay needs the window (leave out --headless)");
    if (args.headless && !args.screenshot.empty())
        throw std::invalid_argument("--screenshot needs the window (leave out --headless)");
    // Without a window there is nothing to close, so one of these has to end the run.
    if (args.headless && !args.autopilot && args.frames == 0)
        throw std::invalid_argument("--headless needs --frames N or --autopilot");
    ui::AppHarnessOptions options;
    options.window = !args.headless;
    // A window of one's own looks for a camera; runs for pictures and scripts use none.
    const bool interactive = !args.headless && args.screen.empty() && args.screenshot.empty();
    // A camera named by the user always wins. An autopilot run in a window counts as interactive
    // and gets "auto"; with --screen or --screenshot and no --camera the name stays empty.
    options.camera = args.camera.empty() && interactive ? "auto" : args.camera;
    options.demoScramble = args.scramble;
    options.demoSize = args.size;
    options.demoSeed = args.seed;
    options.autopilot = args.autopilot;
    options.screenshot = args.screenshot;
    if (!args.windowSize.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // The fourth conversion is there to catch trailing text. "1280x720" fills three values and
        // passes, "1280x720p" fills four and "1280x" two, so both are refused.
        if (std::sscanf(args.windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 ||
            (x != 'x' && x != 'X'))
            throw std::invalid_argument("--window-size: expected WIDTHxHEIGHT, e.g. 1280x720");
        options.windowSize = glm::ivec2(w, h);
    }
    // Without --frames the first frame is the one to save.
    options.screenshotFrames = args.frames > 0 ? args.frames : 1;
    std::optional<ui::AppScreen> screen;
    if (!args.screen.empty()) {
        screen = ui::AppScreenFromName(args.screen);
        if (!screen) throw std::invalid_argument("--screen: no screen named " + args.screen);
        if (args.autopilot)
            throw std::invalid_argument("--screen and --autopilot exclude each other");
        // The harness saves the picture once the screen shows, not after a frame count.
        options.screenshot.clear();
        options.fixedClock = true;
    }
    // Declared before the harness so that it is destroyed after it: errors logged while the
    // harness is built or torn down still pass through this sink.
    const CameraErrors cameraErrors;
    ui::AppHarness harness(options);
    if (screen) {
        // The default limit is 9000 frames, five minutes at 30 frames per second.
        const int limit = args.frames > 0 ? args.frames : 30 * 60 * 5;
        if (!harness.Reach(*screen, limit)) {
            std::cerr << "cubewise app: the " << args.screen << " screen did not show within "
                      << limit << " frames\n";
            return kExitFailure;
        }
        if (!args.screenshot.empty()) {
            const std::string error = harness.SaveScreenshot(args.screenshot);
            if (!error.empty()) throw std::runtime_error("screenshot: " + error);
        }
        // endl flushes, so a script reading the output sees this line before the --stay loop
        // begins, not when the window closes.
        std::cout << "frames: " << harness.frames() << std::endl;
        if (args.stay)  // the screen stays for use by hand or by a script, until closed
            while (harness.Step()) {
            }
        return kExitOk;
    }
    if (args.autopilot) {
        ui::Autopilot& pilot = *harness.autopilot();
        if (args.frames > 0) pilot.maxFrames = args.frames;
        // The step limit is one above the pilot's own: --frames 100 sets maxFrames to 100 and
        // passes 101 here. Whichever way the stepping ends, done() is asked again below to tell a
        // finished run from one cut short.
        harness.StepUntil([&pilot] { return pilot.result.done(); }, pilot.maxFrames + 1);
        const ui::AutopilotResult& r = pilot.result;
        // Camera errors are looked at only when the cube view did not end solved; a run that
        // recovered from one can still succeed. They come before the other messages because a
        // failed camera explains an unfinished road better than those do.
        if (!r.viewSolved && CameraFailure(cameraErrors) != kExitOk) return kExitFailure;
        if (!r.done()) {
            std::cerr << "cubewise app: stopped before the road ended\n";
            return kExitFailure;
        }
        if (!r.failure.empty()) {
            std::cerr << "cubewise app: " << r.failure << "\n";
            return kExitFailure;
        }
        std::cout << ui::AutopilotLines(r);
        std::cout << "frames: " << harness.frames() << "\n";
        // The solution is printed even when the view did not end solved; only the exit code tells
        // the two apart.
        return r.viewSolved ? kExitOk : kExitFailure;
    }
    // Stepping without a limit happens only with a window, since a headless run with neither
    // frames nor autopilot was refused above.
    if (args.frames > 0)
        harness.Step(args.frames);
    else
        while (harness.Step()) {
        }
    std::cout << "frames: " << harness.frames() << "\n";
    // In a window the user has seen the camera fail or not, so only a headless run turns logged
    // camera errors into a failure code.
    return args.headless ? CameraFailure(cameraErrors) : kExitOk;
}

}  // namespace

void add_app_command(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand("app", "run the app in a window, or --headless");
    // The parser writes into these fields after this function has returned, so they live on the
    // heap, and the callback's copy of the pointer keeps them alive. exit_code is held by
    // reference and must outlive the parsing too.
    auto args = std::make_shared<AppArgs>();
    cmd->add_flag("--headless", args->headless, "run the frame loop without a window");
    cmd->add_flag("--window", args->window, "run in a window (the default)");
    cmd->add_option("--frames", args->frames,
                    "frames to run (30 per second); with --screenshot the frame to save, with "
                    "--autopilot the limit")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option(
        "--camera", args->camera,
        "camera: demo, photos:DIR (U, R, F, D, L, B photos of one cube), a picture, a folder of "
        "pictures, a video or /dev/videoN (default in a window: the first camera found)");
    cmd->add_option("--demo-scramble", args->scramble,
                    "demo camera: the scramble of the hidden cube (default: a random one)");
    cmd->add_option("--size", args->size, "demo camera: the cube's order")->check(CLI::Range(2, 4));
    cmd->add_option("--seed", args->seed, "demo camera: seed of the random scramble and noise");
    cmd->add_flag("--autopilot", args->autopilot,
                  "follow the screens as a person would and play the solution to the end");
    cmd->add_option("--lang", args->lang, "language of the texts (de, fr, zh_TW, ...)");
    cmd->add_option("--screenshot", args->screenshot,
                    "save the window as PNG after --frames (with --screen: once it shows)");
    cmd->add_option("--screen", args->screen,
                    "press through to a screen: welcome, scan, manual, playback, error, "
                    "settings or help (--frames: the limit)");
    cmd->add_option("--window-size", args->windowSize,
                    "the window's size in pixels, WIDTHxHEIGHT (default: the last one)");
    cmd->add_flag("--stay", args->stay,
                  "with --screen: stay open on that screen until the window is closed");
    cmd->add_flag("--verbose", args->verbose, "print the log");
    cmd->callback([&exit_code, args] {
        // --window only states the default, so this conflict is the one place it matters.
        if (args->headless && args->window) {
            std::cerr << "cubewise app: --headless and --window exclude each other\n";
            exit_code = kExitBadInput;
            return;
        }
        // Installed before Run, so that CameraErrors finds this sink as the previous one and
        // passes the lines on to it.
        if (args->verbose) {
            base::set_log_threshold(base::LogLevel::Debug);
            base::set_log_sink([](base::LogLevel level, const std::string& text) {
                std::cerr << base::to_string(level) << ": " << text << "\n";
            });
        }
        // invalid_argument is itself a std::exception, so its handler has to stand first; the
        // other way round bad options would return kExitFailure.
        try {
            exit_code = Run(*args);
        } catch (const std::invalid_argument& e) {
            std::cerr << "cubewise app: " << e.what() << "\n";
            exit_code = kExitBadInput;
        } catch (const std::exception& e) {
            std::cerr << "cubewise app: " << e.what() << "\n";
            exit_code = kExitFailure;
        }
        std::cout.flush();
    });
}

}  // namespace cli
