/*
 * Builds the app piece by piece, then drives it frame by frame by pressing buttons on its screens
 * until a wanted one shows. While start_ is set the build is unfinished: BuildNext does one piece
 * per call, and without the staged option the constructor runs it to the end. After that Reach
 * steps the runtime through StepUntil, which asks Screens between frames whether the goal shows
 * and otherwise lets it press one button on the way. Calls that use launcher_, cameras_ or
 * runtime_ need the piece that sets them to be done.
 */
#include "ui/app_harness.h"

#include <stdexcept>

#include "platform/widgets.h"

#include "platform/reader_camera.h"
#include "platform/window_backend.h"
#include "platform/window_placement.h"
#include "ui/app_screens.h"
#include "ui/camera_switch.h"
#include "ui/hold_cube_note.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_help.h"
#include "ui/panel_main.h"
#include "ui/panel_manual.h"
#include "ui/panel_settings.h"
#include "ui/panel_video.h"

namespace ui {
namespace {

// The destinations with their command-line names and the screen that shows each.
struct Destination {
    app::ScreenId screen;
    const char* name;
};
// The order counts: DestinationNames lists it and Showing returns the first match. Destined
// accepts a new row at once, but Advance needs a case of its own for it, since its default presses
// nothing on the scan screen.
constexpr Destination kDestinations[] = {
    {app::ScreenId::Video, "welcome"},  {app::ScreenId::Main, "scan"},
    {app::ScreenId::Manual, "manual"},  {app::ScreenId::Solve, "playback"},
    {app::ScreenId::ErrorPro, "error"}, {app::ScreenId::Settings, "settings"},
    {app::ScreenId::Help, "help"},
};

// Keeps no state besides the launcher reference and looks the nodes up anew on each question, so
// an answer holds just for the current frame.
struct Screens {
    using Id = app::ScreenId;
    app::GameLauncher& launcher;

    bool Shown(Id id) const {
        platform::Node* panel = launcher.screens().ScreenNode(id);
        return panel && panel->active_in_scene();
    }
    bool Enabled(Id id, const char* button) const {
        platform::Node* root = launcher.screens().ScreenNode(id);
        platform::Node* node = root ? root->find(button) : nullptr;
        auto* b = node ? node->get_component<platform::Button>() : nullptr;
        return b && b->interactable && node->active_in_scene();
    }
    // A button that is missing, hidden or disabled is skipped silently, so a caller can simply try
    // again on a later frame.
    void Click(Id id, const char* button) const {
        if (Enabled(id, button))
            platform::click_by_name(*launcher.screens().ScreenNode(id), button);
    }
    bool HoldNoteShown() const {
        const platform::Node* main = launcher.screens().ScreenNode(Id::Main);
        return main && HoldCubeNote::Shown(*main);
    }
    // The flag alone is not enough: a first picture must have arrived too.
    bool PreviewLive() const {
        return launcher.camera().cameraInitialized && !launcher.camera().cameraTexture.empty();
    }
    // The scan screen with the camera running and a face read.
    bool ScanReady() const {
        return Shown(Id::Main) && PreviewLive() && !launcher.faces().Rotating() &&
               Enabled(Id::Main, MainButton::kNext);
    }
    bool Reached(Id goal) const {
        if (Shown(Id::Loading) || Shown(Id::Logo)) return false;
        const bool overlay = Shown(Id::Help) || Shown(Id::Settings);
        switch (goal) {
            case Id::Main:
                return !overlay && Shown(Id::Main) && PreviewLive() && !HoldNoteShown();
            case Id::Help:
            case Id::Settings:
                return Shown(goal);
            default:
                // Reads as (!Shown(ErrorPro)) == (goal != ErrorPro): for the goal Manual the error
                // screen must not show, for the goal ErrorPro it must. A screen lying under the
                // error screen therefore does not count as reached.
                return !overlay && !Shown(Id::ErrorPro) == (goal != Id::ErrorPro) && Shown(goal);
        }
    }
    // One press toward `goal` from what shows now (nothing while a transition runs).
    void Advance(Id goal) const {
        // The tests run from the topmost layer down, because a screen beneath can still count as
        // shown: overlays first, then the error screen, the note, and last the scan screen's own
        // buttons. From the welcome screen to ErrorPro the presses are kStart, kOk if the note
        // shows, kManual, then kNext on the manual screen.
        if (Shown(Id::Loading) || Shown(Id::Logo)) return;
        if (Shown(Id::Help) && goal != Id::Help) return Click(Id::Help, HelpButton::kClose);
        // With the about part open this takes two presses: kAboutClose first, and kClose once that
        // button is no longer enabled.
        if (Shown(Id::Settings) && goal != Id::Settings)
            return Click(Id::Settings, Enabled(Id::Settings, SettingsButton::kAboutClose)
                                           ? SettingsButton::kAboutClose
                                           : SettingsButton::kClose);
        if (Shown(Id::ErrorPro)) return Click(Id::ErrorPro, ErrorProButton::kCamera);
        if (Shown(Id::Main) && HoldNoteShown()) return Click(Id::Main, HoldNotePart::kOk);
        if (Shown(Id::Video)) return Click(Id::Video, VideoButton::kStart);
        if (Shown(Id::Manual)) {
            if (goal == Id::ErrorPro) Click(Id::Manual, ManualButton::kNext);
            return;
        }
        if (!Shown(Id::Main)) return;
        // Manual and the menu are offered before a cube is found; back leads there.
        const auto clickOrBack = [this](const char* button) {
            // Back is one step of a longer way: a later call finds the wanted button enabled, or
            // presses back again.
            Click(Id::Main, Enabled(Id::Main, button) ? button : MainButton::kBack);
        };
        switch (goal) {
            case Id::Manual:
            case Id::ErrorPro:
                // The error screen is entered through the manual one, so both goals share this
                // press.
                return clickOrBack(MainButton::kManual);
            case Id::Settings:
                return clickOrBack(MainButton::kMenu);
            case Id::Help:
                return Click(Id::Main, MainButton::kHelp);
            case Id::Solve:
                // Until a face is read and the turning has ended this presses nothing, and the
                // frames spent waiting count against Reach's limit.
                if (ScanReady()) Click(Id::Main, MainButton::kNext);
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

// The match is exact: "scan" gives Main, "Scan" gives nothing.
std::optional<app::ScreenId> DestinationFromName(const std::string& name) {
    for (const Destination& d : kDestinations)
        if (name == d.name) return d.screen;
    return std::nullopt;
}

// Empty for a screen outside the table, such as Loading. Destined takes the empty string as its
// refusal, so no row may have an empty name.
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

// What the start has made so far, until the app is built.
struct AppHarness::Start {
    AppHarnessOptions options;
    platform::RuntimeOptions runtime;
    platform::WindowRequest window;
    platform::WindowPlacement placement;
    bool fixedClock = false;
    bool remember = false;
    bool backendMade = false;
    std::unique_ptr<AppWithScreensBuild> build;
};

AppHarness::AppHarness(AppHarnessOptions options) : start_(std::make_unique<Start>()) {
    Start& s = *start_;
    s.runtime.settings_file = options.settingsFile;
    // A screenshot is of a given frame of app time, not of wall-clock time.
    s.fixedClock = !options.window || options.fixedClock || !options.screenshot.empty();
    // An interactive window opens where the last one was left.
    s.remember = options.window && !s.fixedClock;
    s.window.screenshot = options.screenshot;
    // Zero or a negative count becomes 1.
    s.window.screenshot_frames = std::max(1, options.screenshotFrames);
    if (s.remember) {
        const platform::SettingsStore stored(options.settingsFile.empty()
                                                 ? platform::SettingsStore::default_file()
                                                 : options.settingsFile);
        if (auto last = platform::load_window_placement(stored)) s.placement = *last;
        s.window.width = s.placement.size.x, s.window.height = s.placement.size.y;
        s.window.position = s.placement.position;
    }
    // An explicit size wins over the remembered one, while a remembered position stays. The limits
    // are inclusive: 64 passes, 63 throws, before any backend has been made.
    if (options.windowSize) {
        if (options.windowSize->x < 64 || options.windowSize->y < 64 ||
            options.windowSize->x > 16384 || options.windowSize->y > 16384)
            throw std::invalid_argument("window size: each side must be 64 to 16384 pixels");
        s.window.width = options.windowSize->x, s.window.height = options.windowSize->y;
    }
    // Read before the move below, after which `options` must not be used.
    const bool staged = options.staged;
    s.options = std::move(options);
    if (!staged)
        while (start_) BuildNext();
}

// Defined here because unique_ptr needs the complete Start to delete it.
AppHarness::~AppHarness() = default;

// The start in pieces: the backend; what it left to prepare, a piece at a time; the runtime
// and the cameras; the launcher; each screen, then the input; staged, the texts; the
// autopilot and `configure`.
void AppHarness::BuildNext() {
    if (!start_) return;
    Start& s = *start_;
    AppHarnessOptions& options = s.options;
    // A flag and not the pointer marks this piece as done: with neither makeBackend nor a window
    // the pointer stays null.
    if (!s.backendMade) {
        s.backendMade = true;
        if (options.makeBackend) {
            s.runtime.backend = options.makeBackend(s.window);
            if (!s.runtime.backend) throw std::runtime_error("no backend was made");
        } else if (options.window) {
            s.runtime.backend = platform::make_window_backend(s.window);
        }
        return;
    }
    if (!runtime_) {
        // True ends this call, and the next one comes back here; the runtime is made once it
        // returns false.
        if (s.runtime.backend && s.runtime.backend->prepare_next()) return;
        MakeRuntime();
        return;
    }
    if (!s.build) {
        app::AppSceneOptions screens = ScreenOptions();
        screens.cameras = cameras_.get();
        s.build = std::make_unique<AppWithScreensBuild>(*runtime_, std::move(screens));
        // launcher_ is used long after start_.reset() has destroyed the build, so the build must
        // not own the launcher.
        launcher_ = &s.build->launcher();
        return;
    }
    if (!s.build->Done()) {
        s.build->BuildNext();
        return;
    }
    // LoadTexts must leave LanguageTables() non-null, or a staged start would stay at this piece
    // for good.
    if (s.options.staged && !launcher_->LanguageTables()) {
        launcher_->LoadTexts();
        return;
    }
    cameras_->Follow(*runtime_, *launcher_);
    if (options.autopilot)
        autopilot_ = &runtime_->scene()
                          .root()
                          .create_child("Autopilot")
                          .add_component<Autopilot>(*launcher_);
    // start_ is still set here, so `configure` must not call Step, which would enter BuildNext
    // again.
    if (options.configure) options.configure(*launcher_);
    // Has to come last: `s` and `options` refer into *start_ and dangle from here on.
    start_.reset();
}

void AppHarness::MakeRuntime() {
    Start& s = *start_;
    const AppHarnessOptions& options = s.options;
    view::DemoCameraOptions demo;
    demo.order = options.demoSize;
    demo.scramble = options.demoScramble;
    demo.seed = options.demoSeed;
    // On a fixed clock, one picture per frame keeps every run the same. In the browser a
    // reader thread would be joined on the page's main thread, which blocks it: read there.
#ifdef __EMSCRIPTEN__
    demo.mode = platform::ReaderCamera::Mode::Synchronous;
#else
    demo.mode = s.fixedClock ? platform::ReaderCamera::Mode::Synchronous
                             : platform::ReaderCamera::Mode::Threaded;
#endif
    cameras_ = std::make_unique<CameraSwitch>(demo);
    std::unique_ptr<platform::CameraSource> camera =
        options.makeCamera ? options.makeCamera() : cameras_->Make(options.camera);
    // The clock must be in place before the next statement moves s.runtime into the Runtime.
    if (s.fixedClock) s.runtime.clock = std::make_unique<platform::FixedClock>();
    runtime_ = std::make_unique<platform::Runtime>(std::move(s.runtime));
    if (s.remember) {
        // Asks the backend where the window really is, as the system may have placed it itself.
        s.placement.position = runtime_->backend().window_position();
        platform::remember_window_placement(*runtime_, s.placement);
    }
    if (camera) runtime_->set_camera(std::move(camera));
}

view::DemoCamera* AppHarness::demo() {
    return cameras_->demo();
}

// Finishes a staged start first. The frame in which the runtime reports its end is counted too,
// and later calls then step nothing and return false.
bool AppHarness::Step(int frames) {
    while (start_) BuildNext();
    for (int i = 0; i < frames && running_; ++i) {
        running_ = runtime_->step();
        ++frames_;
    }
    return running_;
}

// Asks before each step and once more at the end: maxFrames 3 means up to three steps and four
// questions, 0 a single question without a step. If the run ends early, `done` still has the last
// word.
bool AppHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!Step()) return done();
    }
    return done();
}

bool AppHarness::Reach(app::ScreenId screen, int maxFrames, int settleFrames) {
    Destined(screen);
    // Taken before any Step could finish a staged start, so the launcher must exist on entry.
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
    // No presses are made while settling; the second check catches a screen that showed briefly
    // and went away.
    Step(settleFrames);
    return running_ && screens.Reached(screen);
}

bool AppHarness::Reached(app::ScreenId screen) const {
    return Screens{*launcher_}.Reached(Destined(screen));
}

// Does not test whether the goal already shows: on the error screen with ErrorPro as goal it would
// press kCamera and leave. Ask Reached first, as Reach does.
void AppHarness::Advance(app::ScreenId screen) {
    Screens{*launcher_}.Advance(Destined(screen));
}

std::optional<app::ScreenId> AppHarness::Showing() const {
    const Screens screens{*launcher_};
    // Must precede the test of the note, which does not look for overlays.
    for (app::ScreenId s : {app::ScreenId::Help, app::ScreenId::Settings})
        if (screens.Reached(s)) return s;
    // The note on holding the cube belongs to the scan screen it covers.
    if (screens.Shown(app::ScreenId::Main) && screens.HoldNoteShown()) return app::ScreenId::Main;
    for (const Destination& d : kDestinations)
        if (screens.Reached(d.screen)) return d.screen;
    return std::nullopt;
}

// Returns the reason for a failure, empty on success. The request has to come before the step that
// draws the frame, and a refused request steps nothing.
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
