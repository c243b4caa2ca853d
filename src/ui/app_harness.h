#pragma once
// One running app with its real screens: a runtime (headless on a fixed clock, or in a
// window), the camera (the demo camera, a picture, folder, video or device, or none) and,
// when asked, the autopilot.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/launcher/game_launcher.h"
#include "platform/runtime.h"
#include "ui/autopilot.h"

namespace view {
class DemoCamera;
}

namespace ui {

struct AppHarnessOptions {
    bool window = false;
    std::filesystem::path screenshot;  // window only: saved after `screenshotFrames` frames
    int screenshotFrames = 1;
    std::string camera;        // "demo", a path or /dev/videoN; empty: no camera
    std::string demoScramble;  // demo camera: the scramble (empty: a random one)
    int demoSize = 3;
    std::uint32_t demoSeed = 1;
    bool autopilot = false;
    std::filesystem::path settingsFile;  // empty: <data folder>/settings.json
    // Runs on the launcher before its start-up (tests replace the table work, ...).
    std::function<void(app::GameLauncher&)> configure;
};

class AppHarness {
  public:
    // Throws std::invalid_argument for a bad camera or demo option and std::runtime_error
    // when the window cannot be opened.
    explicit AppHarness(AppHarnessOptions options);
    ~AppHarness();

    platform::Runtime& runtime() { return *runtime_; }
    app::GameLauncher& launcher() { return *launcher_; }
    view::DemoCamera* demo() { return demo_; }
    Autopilot* autopilot() { return autopilot_; }

    // Runs frames; false once the runtime stopped (window closed, screenshot taken).
    bool Step(int frames = 1);
    // Runs until `done` holds or `maxFrames` have run; returns whether it holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    int frames() const { return frames_; }

  private:
    std::unique_ptr<platform::Runtime> runtime_;
    app::GameLauncher* launcher_ = nullptr;
    view::DemoCamera* demo_ = nullptr;
    Autopilot* autopilot_ = nullptr;
    int frames_ = 0;
    bool running_ = true;
};

}  // namespace ui
