#pragma once
// One running app with its real screens: a runtime (headless on a fixed clock, or in a
// window), the camera (the demo camera, a picture, folder, video or device, or none) and,
// when asked, the autopilot.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launcher/game_launcher.h"
#include "platform/runtime.h"
#include "ui/autopilot.h"

namespace view {
class DemoCamera;
}

namespace ui {

class CameraSwitch;

// The main screens a run can be driven to (Video, Main, Manual, Solve, ErrorPro, Settings,
// Help) by their names as `cubewise app --screen` takes them: "welcome", "scan", "manual",
// "playback", "error", "settings", "help".
const std::vector<std::string>& DestinationNames();
std::optional<app::ScreenId> DestinationFromName(const std::string& name);
// The name of a destination; empty for another screen.
std::string DestinationName(app::ScreenId screen);

struct AppHarnessOptions {
    bool window = false;
    // Makes the backend (tests inject their own, with or without `window`); empty: the
    // window backend this build links (platform::make_window_backend) for a window, else the
    // null backend.
    std::function<std::unique_ptr<platform::Backend>(const platform::WindowRequest&)> makeBackend;
    // Window: its size in pixels; empty: the remembered one, else 540 x 960.
    std::optional<glm::ivec2> windowSize;
    std::filesystem::path screenshot;  // window only: saved after `screenshotFrames` frames
    int screenshotFrames = 1;
    // Window: app time advances one frame per step, and the camera gives one picture per
    // frame, as headless (always so with a screenshot path).
    bool fixedClock = false;
    // "demo", "photos:FOLDER", "auto" (the first capture device, if any), a path or
    // /dev/videoN; empty: no camera.
    std::string camera;
    // Makes the camera instead of `camera` (the browser's own, ...); empty: from `camera`.
    std::function<std::unique_ptr<platform::CameraSource>()> makeCamera;
    std::string demoScramble;  // demo camera: the scramble (empty: a random one)
    int demoSize = 3;
    std::uint32_t demoSeed = 1;
    bool autopilot = false;
    std::filesystem::path settingsFile;  // empty: <data folder>/settings.json
    // Runs on the launcher before its start-up (tests replace the table work, ...).
    std::function<void(app::GameLauncher&)> configure;
    // The constructor checks the options only; BuildNext makes the window, the runtime and
    // the screens a step at a time (a caller's frame loop spreads the work over frames), and
    // runtime() and launcher() are there once Built().
    bool staged = false;
};

class AppHarness {
  public:
    // Throws std::invalid_argument for a bad camera or demo option and std::runtime_error
    // when the window cannot be opened.
    explicit AppHarness(AppHarnessOptions options);
    ~AppHarness();

    platform::Runtime& runtime() { return *runtime_; }
    app::GameLauncher& launcher() { return *launcher_; }
    // The demo camera in use, or null.
    view::DemoCamera* demo();
    Autopilot* autopilot() { return autopilot_; }

    // Staged: whether the app is built, and its next step (a screen, then the input). Step
    // finishes a build still under way first.
    bool Built() const { return !start_; }
    void BuildNext();
    // Runs frames; false once the runtime stopped (window closed, screenshot taken).
    bool Step(int frames = 1);
    // Runs until `done` holds or `maxFrames` have run; returns whether it holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Presses through the screens as a person would until `screen` shows with no transition
    // under way, then lets it settle for `settleFrames`. Works from the start and from the
    // other main screens (the order welcome, settings, help, scan, manual, error, playback
    // needs no detours). False when it is not reached within `maxFrames`; throws
    // std::invalid_argument for a screen that is not a destination.
    bool Reach(app::ScreenId screen, int maxFrames, int settleFrames = 20);
    // Reach in steps, for a caller that runs the frame loop itself (the browser's): whether
    // `screen` shows with no transition under way, and one press toward it.
    bool Reached(app::ScreenId screen) const;
    void Advance(app::ScreenId screen);
    // The main screen that shows, if any (an overlay, help or settings, first).
    std::optional<app::ScreenId> Showing() const;
    // Window only: draws one more frame and saves it as PNG. Returns the error, empty on
    // success.
    std::string SaveScreenshot(const std::filesystem::path& file);
    int frames() const { return frames_; }

  private:
    std::unique_ptr<platform::Runtime> runtime_;
    app::GameLauncher* launcher_ = nullptr;
    std::unique_ptr<CameraSwitch> cameras_;
    struct Start;
    void MakeRuntime();
    std::unique_ptr<Start> start_;  // until the app is built
    Autopilot* autopilot_ = nullptr;
    int frames_ = 0;
    bool running_ = true;
};

}  // namespace ui
