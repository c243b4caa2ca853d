#include "ui/app_harness.h"

#include <stdexcept>

#include "platform/widgets.h"

#include "platform/reader_camera.h"
#include "ui/app_screens.h"
#include "view/demo_camera.h"
#include "view/photo_camera.h"
#ifdef CUBEWISE_HAS_WINDOW
#include "platform/sdl/sdl_backend.h"
#endif

namespace ui {
namespace {

constexpr AppScreen kScreens[] = {AppScreen::Welcome,  AppScreen::Scan,  AppScreen::Manual,
                                  AppScreen::Playback, AppScreen::Error, AppScreen::Settings,
                                  AppScreen::Help};

struct Screens {
    app::GameLauncher& launcher;

    platform::Node* Panel(const std::string& name) const {
        auto it = launcher.panels.find(name);
        return it == launcher.panels.end() ? nullptr : it->second.get();
    }
    bool Shown(const std::string& name) const {
        platform::Node* panel = Panel(name);
        return panel && panel->active_in_scene();
    }
    bool Enabled(const std::string& panel, const std::string& button) const {
        platform::Node* root = Panel(panel);
        platform::Node* node = root ? root->find(button) : nullptr;
        auto* b = node ? node->get_component<platform::Button>() : nullptr;
        return b && b->interactable && node->active_in_scene();
    }
    void Click(const std::string& panel, const std::string& button) const {
        if (Enabled(panel, button)) platform::click_by_name(*Panel(panel), button);
    }
    bool PreviewLive() const {
        return launcher.cameraInitialized && !launcher.cameraTexture.empty();
    }
    // The scan screen with the camera running and a face read.
    bool ScanReady() const {
        return Shown("PanelMain") && PreviewLive() && !launcher.rotateRoutine.running() &&
               Enabled("PanelMain", "Button_Next");
    }
    bool Reached(AppScreen goal) const {
        if (Shown("PanelLoading") || Shown("PanelLogo")) return false;
        const bool overlay = Shown("PanelHelp") || Shown("PanelSettings");
        switch (goal) {
            case AppScreen::Scan:
                return !overlay && Shown("PanelMain") && PreviewLive();
            case AppScreen::Help:
            case AppScreen::Settings:
                return Shown(PanelOf(goal));
            default:
                return !overlay && !Shown("PanelErrorPro") == (goal != AppScreen::Error) &&
                       Shown(PanelOf(goal));
        }
    }
    // One press toward `goal` from what shows now (nothing while a transition runs).
    void Advance(AppScreen goal) const {
        if (Shown("PanelLoading") || Shown("PanelLogo")) return;
        if (Shown("PanelHelp") && goal != AppScreen::Help)
            return Click("PanelHelp", "Button_Close");
        if (Shown("PanelSettings") && goal != AppScreen::Settings)
            return Click("PanelSettings", "Button_Close");
        if (Shown("PanelErrorPro")) return Click("PanelErrorPro", "Button_Camera");
        if (Shown("PanelVideo")) return Click("PanelVideo", "Button_Start");
        if (Shown("PanelManual")) {
            if (goal == AppScreen::Error) Click("PanelManual", "Button_Next");
            return;
        }
        if (!Shown("PanelMain")) return;
        // Manual and the menu are offered before a cube is found; back leads there.
        const auto clickOrBack = [this](const std::string& button) {
            Click("PanelMain", Enabled("PanelMain", button) ? button : "Button_Back");
        };
        switch (goal) {
            case AppScreen::Manual:
            case AppScreen::Error:
                return clickOrBack("Button_Manual");
            case AppScreen::Settings:
                return clickOrBack("Button_Menu");
            case AppScreen::Help:
                return Click("PanelMain", "Button_Help");
            case AppScreen::Playback:
                if (ScanReady()) Click("PanelMain", "Button_Next");
                return;
            default:
                return;
        }
    }
};

}  // namespace

const std::vector<std::string>& AppScreenNames() {
    static const std::vector<std::string> names = {"welcome", "scan",     "manual", "playback",
                                                   "error",   "settings", "help"};
    return names;
}

std::optional<AppScreen> AppScreenFromName(const std::string& name) {
    const auto& names = AppScreenNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return kScreens[i];
    return std::nullopt;
}

std::string PanelOf(AppScreen screen) {
    switch (screen) {
        case AppScreen::Welcome:
            return "PanelVideo";
        case AppScreen::Scan:
            return "PanelMain";
        case AppScreen::Manual:
            return "PanelManual";
        case AppScreen::Playback:
            return "PanelSolve";
        case AppScreen::Error:
            return "PanelErrorPro";
        case AppScreen::Settings:
            return "PanelSettings";
        case AppScreen::Help:
            return "PanelHelp";
    }
    return "";
}

AppHarness::AppHarness(AppHarnessOptions options) {
    platform::RuntimeOptions runtimeOptions;
    runtimeOptions.settings_file = options.settingsFile;
    // A screenshot is of a given frame of app time, not of wall-clock time.
    const bool fixedClock = !options.window || options.fixedClock || !options.screenshot.empty();
    if (options.window) {
#ifdef CUBEWISE_HAS_WINDOW
        platform::sdl::WindowOptions window;
        window.screenshot = options.screenshot;
        window.screenshot_frames = std::max(1, options.screenshotFrames);
        auto backend = std::make_unique<platform::sdl::SdlBackend>(window);
        window_ = backend.get();
        runtimeOptions.backend = std::move(backend);
        if (fixedClock) runtimeOptions.clock = std::make_unique<platform::FixedClock>();
#else
        throw std::runtime_error("this build has no window backend; use --headless");
#endif
    } else {
        runtimeOptions.clock = std::make_unique<platform::FixedClock>();
    }
    std::unique_ptr<platform::CameraSource> camera;
    view::PhotoCamera* photos = nullptr;
    if (options.camera == "demo") {
        view::DemoCameraOptions demo;
        demo.order = options.demoSize;
        demo.scramble = options.demoScramble;
        demo.seed = options.demoSeed;
        // On a fixed clock, one picture per frame keeps every run the same.
        demo.mode = fixedClock ? platform::ReaderCamera::Mode::Synchronous
                               : platform::ReaderCamera::Mode::Threaded;
        auto demoCamera = std::make_unique<view::DemoCamera>(demo);
        demo_ = demoCamera.get();
        camera = std::move(demoCamera);
    } else if (options.camera.rfind("photos:", 0) == 0) {
        auto photoCamera = std::make_unique<view::PhotoCamera>(
            options.camera.substr(7), fixedClock ? platform::ReaderCamera::Mode::Synchronous
                                                 : platform::ReaderCamera::Mode::Threaded);
        photos = photoCamera.get();
        camera = std::move(photoCamera);
    } else if (!options.camera.empty()) {
        std::string why;
        auto reader = platform::reader_for_path(options.camera, &why);
        if (!reader) throw std::invalid_argument("camera " + options.camera + ": " + why);
        camera = std::make_unique<platform::ReaderCamera>(
            std::move(reader), fixedClock ? platform::ReaderCamera::Mode::Synchronous
                                          : platform::ReaderCamera::Mode::Threaded);
    }
    runtime_ = std::make_unique<platform::Runtime>(std::move(runtimeOptions));
    if (camera) runtime_->set_camera(std::move(camera));
    launcher_ = &BuildAppWithScreens(*runtime_);
    app::GameLauncher* launcher = launcher_;
    if (demo_) demo_->follow([launcher] { return launcher->solveRoad.recognitionFace; });
    if (photos) photos->follow([launcher] { return launcher->solveRoad.recognitionFace; });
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

bool AppHarness::Reach(AppScreen screen, int maxFrames, int settleFrames) {
    const Screens screens{*launcher_};
    // A press shows its effect a frame later; one press per two frames keeps a slow
    // transition from being pressed twice.
    bool press = true;
    const bool reached = StepUntil(
        [&] {
            if (screens.Reached(screen)) return true;
            if (press) screens.Advance(screen);
            press = !press;
            return false;
        },
        maxFrames);
    if (!reached) return false;
    Step(settleFrames);
    return running_ && screens.Reached(screen);
}

std::string AppHarness::SaveScreenshot(const std::filesystem::path& file) {
#ifdef CUBEWISE_HAS_WINDOW
    if (!window_) return "the app runs without a window";
    window_->screenshot_next_frame(file);
    runtime_->step();
    ++frames_;
    if (!window_->screenshot_written())
        return window_->screenshot_error().empty() ? "no frame was drawn"
                                                   : window_->screenshot_error();
    return "";
#else
    (void)file;
    return "this build has no window backend";
#endif
}

}  // namespace ui
