#include "ui/app_harness.h"

#include <stdexcept>

#include "platform/reader_camera.h"
#include "ui/app_screens.h"
#include "view/demo_camera.h"
#ifdef CUBEWISE_HAS_WINDOW
#include "platform/sdl/sdl_backend.h"
#endif

namespace ui {

AppHarness::AppHarness(AppHarnessOptions options) {
    platform::RuntimeOptions runtimeOptions;
    runtimeOptions.settings_file = options.settingsFile;
    if (options.window) {
#ifdef CUBEWISE_HAS_WINDOW
        platform::sdl::WindowOptions window;
        window.screenshot = options.screenshot;
        window.screenshot_frames = std::max(1, options.screenshotFrames);
        runtimeOptions.backend = std::make_unique<platform::sdl::SdlBackend>(window);
        // A screenshot is of a given frame of app time, not of wall-clock time.
        if (!options.screenshot.empty())
            runtimeOptions.clock = std::make_unique<platform::FixedClock>();
#else
        throw std::runtime_error("this build has no window backend; use --headless");
#endif
    } else {
        runtimeOptions.clock = std::make_unique<platform::FixedClock>();
    }
    std::unique_ptr<platform::CameraSource> camera;
    if (options.camera == "demo") {
        view::DemoCameraOptions demo;
        demo.order = options.demoSize;
        demo.scramble = options.demoScramble;
        demo.seed = options.demoSeed;
        // Headless, one picture per frame keeps every run the same.
        demo.mode = options.window ? platform::ReaderCamera::Mode::Threaded
                                   : platform::ReaderCamera::Mode::Synchronous;
        auto demoCamera = std::make_unique<view::DemoCamera>(demo);
        demo_ = demoCamera.get();
        camera = std::move(demoCamera);
    } else if (!options.camera.empty()) {
        std::string why;
        auto reader = platform::reader_for_path(options.camera, &why);
        if (!reader) throw std::invalid_argument("camera " + options.camera + ": " + why);
        camera = std::make_unique<platform::ReaderCamera>(
            std::move(reader), options.window ? platform::ReaderCamera::Mode::Threaded
                                              : platform::ReaderCamera::Mode::Synchronous);
    }
    runtime_ = std::make_unique<platform::Runtime>(std::move(runtimeOptions));
    if (camera) runtime_->set_camera(std::move(camera));
    launcher_ = &BuildAppWithScreens(*runtime_);
    app::GameLauncher* launcher = launcher_;
    if (demo_) demo_->follow([launcher] { return launcher->solveRoad.recognitionFace; });
    if (options.autopilot)
        autopilot_ = &runtime_->scene().root().create_child("Autopilot").add_component<Autopilot>();
    if (options.configure) options.configure(*launcher_);
}

AppHarness::~AppHarness() = default;

bool AppHarness::Step(int frames) {
    for (int i = 0; i < frames && running_; ++i) {
        running_ = runtime_->step();
        ++frames_;
    }
    return running_;
}

bool AppHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!Step()) return done();
    }
    return done();
}

}  // namespace ui
