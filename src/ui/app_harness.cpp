#include "ui/app_harness.h"

#include <stdexcept>

#include "platform/widgets.h"

#include "platform/reader_camera.h"
#include "platform/window_backend.h"
#include "platform/window_placement.h"
#include "ui/app_screens.h"
#include "ui/camera_switch.h"
#include "ui/hold_cube_note.h"

namespace ui {
namespace {

// The destinations with their command-line names and the screen that shows each.
struct Destination {
    app::ScreenId screen;
    const char* name;
};
constexpr Destination kDestinations[] = {
    {app::ScreenId::Video, "welcome"},  {app::ScreenId::Main, "scan"},
    {app::ScreenId::Manual, "manual"},  {app::ScreenId::Solve, "playback"},
    {app::ScreenId::ErrorPro, "error"}, {app::ScreenId::Settings, "settings"},
    {app::ScreenId::Help, "help"},
};

struct Screens {
    app::GameLauncher& launcher;

    platform::Node* Panel(const std::string& name) const {
        const std::optional<app::ScreenId> id = app::ScreenFromName(name);
        return id ? launcher.ScreenNode(*id) : nullptr;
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
    bool HoldNoteShown() const {
        const platform::Node* main = Panel("PanelMain");
        return main && HoldCubeNote::Shown(*main);
    }
    bool PreviewLive() const {
        return launcher.camera().cameraInitialized && !launcher.camera().cameraTexture.empty();
    }
    // The scan screen with the camera running and a face read.
    bool ScanReady() const {
        return Shown("PanelMain") && PreviewLive() && !launcher.Rotating() &&
               Enabled("PanelMain", "Button_Next");
    }
    bool Reached(app::ScreenId goal) const {
        if (Shown("PanelLoading") || Shown("PanelLogo")) return false;
        const bool overlay = Shown("PanelHelp") || Shown("PanelSettings");
        switch (goal) {
            case app::ScreenId::Main:
                return !overlay && Shown("PanelMain") && PreviewLive() && !HoldNoteShown();
            case app::ScreenId::Help:
            case app::ScreenId::Settings:
                return Shown(app::ScreenName(goal));
            default:
                return !overlay && !Shown("PanelErrorPro") == (goal != app::ScreenId::ErrorPro) &&
                       Shown(app::ScreenName(goal));
        }
    }
    // One press toward `goal` from what shows now (nothing while a transition runs).
    void Advance(app::ScreenId goal) const {
        if (Shown("PanelLoading") || Shown("PanelLogo")) return;
        if (Shown("PanelHelp") && goal != app::ScreenId::Help)
            return Click("PanelHelp", "Button_Close");
        if (Shown("PanelSettings") && goal != app::ScreenId::Settings)
            return Click("PanelSettings", Enabled("PanelSettings", "Button_AboutClose")
                                              ? "Button_AboutClose"
                                              : "Button_Close");
        if (Shown("PanelErrorPro")) return Click("PanelErrorPro", "Button_Camera");
        if (Shown("PanelMain") && HoldNoteShown()) return Click("PanelMain", HoldNotePart::kOk);
        if (Shown("PanelVideo")) return Click("PanelVideo", "Button_Start");
        if (Shown("PanelManual")) {
            if (goal == app::ScreenId::ErrorPro) Click("PanelManual", "Button_Next");
            return;
        }
        if (!Shown("PanelMain")) return;
        // Manual and the menu are offered before a cube is found; back leads there.
        const auto clickOrBack = [this](const std::string& button) {
            Click("PanelMain", Enabled("PanelMain", button) ? button : "Button_Back");
        };
        switch (goal) {
            case app::ScreenId::Manual:
            case app::ScreenId::ErrorPro:
                return clickOrBack("Button_Manual");
            case app::ScreenId::Settings:
                return clickOrBack("Button_Menu");
            case app::ScreenId::Help:
                return Click("PanelMain", "Button_Help");
            case app::ScreenId::Solve:
                if (ScanReady()) Click("PanelMain", "Button_Next");
                return;
            default:
                return;
        }
    }
};

}  // namespace

const std::vector<std::string>& DestinationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Destination& d : kDestinations) out.emplace_back(d.name);
        return out;
    }();
    return names;
}

std::optional<app::ScreenId> DestinationFromName(const std::string& name) {
    for (const Destination& d : kDestinations)
        if (name == d.name) return d.screen;
    return std::nullopt;
}

std::string DestinationName(app::ScreenId screen) {
    for (const Destination& d : kDestinations)
        if (d.screen == screen) return d.name;
    return "";
}

namespace {

// Reach and its steps know the way to the destinations only.
app::ScreenId Destined(app::ScreenId screen) {
    if (DestinationName(screen).empty())
        throw std::invalid_argument(std::string(app::ScreenName(screen)) +
                                    " is not a screen a run can be driven to");
    return screen;
}

}  // namespace

AppHarness::AppHarness(AppHarnessOptions options) {
    platform::RuntimeOptions runtimeOptions;
    runtimeOptions.settings_file = options.settingsFile;
    // A screenshot is of a given frame of app time, not of wall-clock time.
    const bool fixedClock = !options.window || options.fixedClock || !options.screenshot.empty();
    // An interactive window opens where the last one was left.
    const bool remember = options.window && !fixedClock;
    platform::WindowPlacement placement;
    platform::WindowRequest window;
    window.screenshot = options.screenshot;
    window.screenshot_frames = std::max(1, options.screenshotFrames);
    if (remember) {
        const platform::SettingsStore stored(options.settingsFile.empty()
                                                 ? platform::SettingsStore::default_file()
                                                 : options.settingsFile);
        if (auto last = platform::load_window_placement(stored)) placement = *last;
        window.width = placement.size.x, window.height = placement.size.y;
        window.position = placement.position;
    }
    if (options.windowSize) {
        if (options.windowSize->x < 64 || options.windowSize->y < 64 ||
            options.windowSize->x > 16384 || options.windowSize->y > 16384)
            throw std::invalid_argument("window size: each side must be 64 to 16384 pixels");
        window.width = options.windowSize->x, window.height = options.windowSize->y;
    }
    if (options.makeBackend) {
        runtimeOptions.backend = options.makeBackend(window);
        if (!runtimeOptions.backend) throw std::runtime_error("no backend was made");
    } else if (options.window) {
        runtimeOptions.backend = platform::make_window_backend(window);
    }
    view::DemoCameraOptions demo;
    demo.order = options.demoSize;
    demo.scramble = options.demoScramble;
    demo.seed = options.demoSeed;
    // On a fixed clock, one picture per frame keeps every run the same. In the browser a
    // reader thread would be joined on the page's main thread, which blocks it: read there.
#ifdef __EMSCRIPTEN__
    demo.mode = platform::ReaderCamera::Mode::Synchronous;
#else
    demo.mode = fixedClock ? platform::ReaderCamera::Mode::Synchronous
                           : platform::ReaderCamera::Mode::Threaded;
#endif
    cameras_ = std::make_unique<CameraSwitch>(demo);
    std::unique_ptr<platform::CameraSource> camera =
        options.makeCamera ? options.makeCamera() : cameras_->Make(options.camera);
    if (fixedClock) runtimeOptions.clock = std::make_unique<platform::FixedClock>();
    runtime_ = std::make_unique<platform::Runtime>(std::move(runtimeOptions));
    if (remember) {
        placement.position = runtime_->backend().window_position();
        platform::remember_window_placement(*runtime_, placement);
    }
    if (camera) runtime_->set_camera(std::move(camera));
    app::AppSceneOptions screens = ScreenOptions();
    screens.cameras = cameras_.get();
    launcher_ = &BuildAppWithScreens(*runtime_, std::move(screens));
    cameras_->Follow(*runtime_, *launcher_);
    if (options.autopilot)
        autopilot_ = &runtime_->scene().root().create_child("Autopilot").add_component<Autopilot>();
    if (options.configure) options.configure(*launcher_);
}

AppHarness::~AppHarness() = default;

view::DemoCamera* AppHarness::demo() {
    return cameras_->demo();
}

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

bool AppHarness::Reach(app::ScreenId screen, int maxFrames, int settleFrames) {
    Destined(screen);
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

bool AppHarness::Reached(app::ScreenId screen) const {
    return Screens{*launcher_}.Reached(Destined(screen));
}

void AppHarness::Advance(app::ScreenId screen) {
    Screens{*launcher_}.Advance(Destined(screen));
}

std::optional<app::ScreenId> AppHarness::Showing() const {
    const Screens screens{*launcher_};
    for (app::ScreenId s : {app::ScreenId::Help, app::ScreenId::Settings})
        if (screens.Reached(s)) return s;
    for (const Destination& d : kDestinations)
        if (screens.Reached(d.screen)) return d.screen;
    return std::nullopt;
}

std::string AppHarness::SaveScreenshot(const std::filesystem::path& file) {
    platform::Backend& backend = runtime_->backend();
    if (std::string why = backend.capture_next_frame(file); !why.empty()) return why;
    runtime_->step();
    ++frames_;
    if (!backend.capture_written())
        return backend.capture_error().empty() ? "no frame was drawn" : backend.capture_error();
    return "";
}

}  // namespace ui
