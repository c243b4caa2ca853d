/*
 * Joins the app's parts and drives them frame by frame. The constructor links faces, scan, manual
 * entry, preferences and session, and hooks the solve road to the view and the screens. The
 * logger, texts, state machine and touch input come only with start(), so methods that may run
 * earlier check for null or throw. After that, update() takes each camera frame through the state
 * machine to the preview, while an accepted solve comes back through the hooks and ends in
 * ShowPlayback.
 */
#include "app/launcher/game_launcher.h"

#include <algorithm>
#include <stdexcept>

#include "app/cfg/language_text.h"
#include "app/cfg/load_json.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/panels.h"
#include "app/launcher/usage.h"
#include "app/states/camera_states.h"
#include "app/states/state_builder.h"
#include "app/util/local_time.h"
#include "base/log.h"
#include "platform/debug_console.h"
#include "platform/device.h"

namespace app {
namespace {

constexpr const char* kTag = "Core";
// The logo: a short greeting on the first start, else only until the first frames are up
// (the table work goes on behind the welcome screen).
constexpr float kStartupDelay = 0.3f;
#ifdef __EMSCRIPTEN__
// The page's own loading screen has shown the name and the progress already.
constexpr float kFirstStartLogo = kStartupDelay;
#else
constexpr float kFirstStartLogo = 1.5f;
#endif

}  // namespace

// The faces take *tables_ and the scan takes faces_, so the class must declare tables_ before
// faces_ and faces_ before the members that use it: members are initialised in declaration order,
// not in the order of this list. The lambdas look up the launcher's members when they are called,
// which is why the scan gets a function for the logger, still null at this point.
GameLauncher::GameLauncher(platform::Runtime& runtime)
    : runtime_(runtime),
      tables_(std::make_unique<TableSetup>(
          runtime.settings(),
          [this](platform::RoutineStep s) { return StartRoutine(std::move(s)); },
          [this](const std::string& line) { Log(line); })),
      settingsPage_(std::make_unique<SystemSettingsPage>(runtime)),
      faces_(runtime, views_, *tables_,
             [this](EState state, const StateParams& params) { ChangeState(state, params); }),
      scan_({.faces = faces_,
             .camera = camera_,
             .views = views_,
             .screens = screens_,
             .runtime = runtime,
             .start = [this](platform::RoutineStep s) { return StartRoutine(std::move(s)); },
             .setTouch = [this](bool on) { SetTouchEnabled(on); },
             .logger = [this] { return logger.get(); }}),
      manual_(faces_, views_, screens_),
      preferences_(runtime.settings(), faces_),
      session_(faces_.Road(), [this] { return faces_.CubeViewNode(); }) {
    HookSolveRoad();
}

// Gives the road its only ways out to the view, the screens and the log. Each hook captures this
// launcher and looks up the view or screen when it fires, so rebuilding the cube view needs no new
// wiring.
void GameLauncher::HookSolveRoad() {
    SolveRoad::Hooks& hooks = faces_.RoadHooks();
    // Gives 0 while there is no cube view.
    hooks.mode = [this] { return faces_.ViewOrder(); };
    hooks.do_color = [this](const cube::Cubface& face) {
        if (ICubeView* s = faces_.cubeView()) s->DoColor(face);
    };
    hooks.on_recog_succeed = [this] {
        if (auto* main = screens_.FindScreen<IPanelMain>(ScreenId::Main)) main->OnRecogSucceed();
    };
    hooks.on_solve_accepted = [this] { scan_.ExitMain(); };
    hooks.start_transition = [this](std::function<void()> complete) {
        screens_.LoadPanel(std::move(complete));
    };
    hooks.show_playback = [this](SolveOrigin origin) { ShowPlayback(origin); };
    hooks.usage_event = [](const std::string& name, const std::string& detail) {
        ReportUsage(name, detail);
    };
    // Goes straight to the process log, so the message does not depend on the logger's tags or on
    // start() having run.
    hooks.log_error = [](const std::string& message) {
        base::log(base::LogLevel::Error, "Solve", "the entered cube was not solved: " + message);
    };
    // Colour resolution may have changed stickers, so the changes are kept for the notice and the
    // whole view is painted again from the road.
    hooks.on_resolved = [this](const std::vector<vision::resolve::StickerChange>& changes) {
        session_.SetResolveNotice(changes);
        faces_.ColourView();
    };
}

// Switches from entry to playback: camera first, then the view's pose, then the screens. The
// origin tells which entry screen has to be hidden, Main for a scan and Manual otherwise.
void GameLauncher::ShowPlayback(SolveOrigin origin) {
    views_.SolutionCamera();
    // Sets an absolute pose, so turns left over from entry or dragging do not carry into the
    // playback.
    if (platform::Node* view = faces_.CubeViewNode()) view->set_local_euler({0, -45, 0});
    screens_.ShowPanel(origin == SolveOrigin::Scan ? ScreenId::Main : ScreenId::Manual, false);
    screens_.ShowPanel(ScreenId::Solve, true);
}

// The camera source belongs to the runtime, which may already have released it here.
GameLauncher::~GameLauncher() {
    // Null when the launcher is destroyed before its first frame.
    if (stateMgr_) stateMgr_->Destroy();
}

// Only stores the choice; start() applies it when it makes the logger, so a later call has no
// effect on that logger.
void GameLauncher::SetLogging(bool enable, std::vector<std::string> tags) {
    logEnable = enable;
    logTags = std::move(tags);
}

ScreenHost GameLauncher::Host() {
    return {screens_,     faces_,         scan_, manual_, session_,
            preferences_, *settingsPage_, *this, runtime_};
}

platform::RoutineHandle GameLauncher::StartRoutine(platform::RoutineStep step) {
    return runtime_.routines().start(std::move(step), node().ref());
}

// Lines sent before start() are dropped, as there is no logger yet.
void GameLauncher::Log(const std::string& message) {
    if (logger) logger->Log(ELogType::Debug, kTag, message);
}

// ---- start-up and the frame ----

void GameLauncher::LoadTexts() {
    // Loads once; a repeated call keeps the tables, and with them the strings LanguageText has
    // returned by reference.
    if (!cfgTb) cfgTb = std::make_unique<cfg::Tables>(cfg::LoadJson);
}

// Brings up the parts in order of need: preferences, camera, logger, texts, state machine, touch
// and tables. The logger comes before the states and the table work so that their lines are not
// lost, and the welcome screen follows from a delayed routine.
void GameLauncher::start() {
    platform::SettingsStore& settings = runtime_.settings();
    installDateTime = settings.get_string("InstallDateTime");
    // An empty stored date means the app has never started with these settings. The date is
    // written at once, so the longer logo delay is used only this time.
    const bool firstStart = installDateTime.empty();
    if (firstStart) {
        installDateTime = LocalTimeString();
        settings.set_string("InstallDateTime", installDateTime);
    }
    preferences_.Load();

    runtime_.timer().set_frames_per_second(30);

    scan_.BindCamera();

    logger = std::make_unique<LogMgr>();
    logger->SetLogEnabled(logEnable);
    // Tags are set even with logging off, because errors under an enabled tag are still written
    // then.
    for (const std::string& tag : logTags) logger->SetTag(tag, true);
    if (logEnable) {
        if (runtime_.scene().has_template(debugConsoleTemplate))
            runtime_.scene().instantiate(debugConsoleTemplate, runtime_.scene().root());
        else
            runtime_.scene()
                .root()
                .create_child("DebugConsole")
                .add_component<platform::DebugConsole>();
    }

    LoadTexts();

    stateMgr_ = std::make_unique<FSM<GameLauncher, StateParams>>(this);
    // The states are registered before Initialize is given the machine.
    RegisterScanStates();
    StateBuilder::Initialize(*stateMgr_);

    // Only OnTouchMove acts; the other three touch handlers have nothing to do.
    simulateTouch_ = std::make_unique<SimulateTouch>(
        [](glm::vec2) {}, [this](glm::vec2 v) { OnTouchMove(v); }, [](glm::vec2) {}, [] {},
        [this] { return runtime_.input().touches(); });

    tables_->InitTableDataOnce();

    ReportUsage("app_start", "platform=" + runtime_.services().platform_name());

    // Stays false while the logo shows and turns true in the routine below, just before the
    // screens change.
    gameInitialized = false;
    startupRoutine_ =
        StartRoutine(platform::delay(firstStart ? kFirstStartLogo : kStartupDelay, [this] {
            gameInitialized = true;
            screens_.ShowPanel(ScreenId::Logo, false);
            screens_.ShowPanel(ScreenId::Video, true);
        }));
}

// The order matters: the frame is taken first so that the states work on this tick's picture,
// touch turns the view before they run, and the preview is drawn last from the same frame.
void GameLauncher::update(const platform::FrameTime& time) {
    camera_.TakeFrame();
    // Dragging turns the view only while touchTurnsView is set, apart from the touchEnabled switch
    // of SetTouchEnabled.
    if (simulateTouch_ && touchTurnsView) simulateTouch_->Update(time.delta);
    if (stateMgr_) stateMgr_->Update(time.delta);
    camera_.ShowPreview(scan_.CameraImage(), runtime_.input().screen_size());
}

// ---- states and screens ----

void GameLauncher::ChangeState(int state, const StateParams& paramList) {
    // A request without a machine would be lost, so it throws instead of being ignored.
    if (!stateMgr_) throw std::logic_error("GameLauncher: ChangeState before start-up");
    stateMgr_->ChangeState(state, paramList);
}

// Gives None both before start-up and while the machine has no current state.
EState GameLauncher::CurrentState() const {
    const auto* state = stateMgr_ ? stateMgr_->curState() : nullptr;
    return state ? static_cast<EState>(state->StateType()) : EState::None;
}

bool GameLauncher::TouchEnabled() const {
    return simulateTouch_ && simulateTouch_->touchEnabled;
}

// Picks the device language's column of the text's row. The reference points into the loaded
// tables, so it lasts as long as they do.
const std::string& GameLauncher::LanguageText(TextId id) const {
    if (!cfgTb) throw std::logic_error("GameLauncher: texts asked for before start-up");
    return cfg::SelectText(cfgTb->TbLanguage().Get(RowOf(id)), platform::system_language());
}

// For callers that may run before the texts are loaded: gives an empty string where LanguageText
// throws.
std::string GameLauncher::Text(TextId id) const {
    return cfgTb ? LanguageText(id) : std::string();
}

// ---- touch ----

void GameLauncher::SetTouchEnabled(bool enabled) {
    // Has no effect before start(), and the value is not remembered for later.
    if (simulateTouch_) simulateTouch_->touchEnabled = enabled;
}

void GameLauncher::OnTouchMove(glm::vec2 offset) {
    platform::Node* view = faces_.CubeViewNode();
    if (!view) return;
    // Turning about world axes keeps a drag's direction the same however the cube is already
    // turned. An offset of (10, 0) turns it by 10 * rotationSpeed about the downward axis and
    // leaves the tilt alone.
    view->rotate_world({0, -1, 0}, offset.x * rotationSpeed);
    view->rotate_world({1, 0, 0}, offset.y * rotationSpeed);
}

}  // namespace app
