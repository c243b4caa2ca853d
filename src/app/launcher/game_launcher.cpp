#include "app/launcher/game_launcher.h"

#include <algorithm>
#include <stdexcept>

#include "app/cfg/language_text.h"
#include "app/cfg/load_json.h"
#include "app/launcher/i_solver.h"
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
constexpr float kPermissionWait = 30.0f;

}  // namespace

const std::vector<std::string>& GameLauncher::PanelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ScreenEntry& e : kScreens)
            if (e.byName) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

GameLauncher::GameLauncher(platform::Runtime& runtime)
    : runtime_(runtime),
      tables_(std::make_unique<TableSetup>(
          runtime.settings(),
          [this](platform::RoutineStep s) { return StartRoutine(std::move(s)); },
          [this](const std::string& line) { Log(line); })),
      services_(std::make_unique<SystemServices>(runtime)),
      preferences_(runtime.settings(), solveRoad),
      session_(solveRoad, [this] { return solverViewer.get(); }) {
    HookSolveRoad();
}

void GameLauncher::HookSolveRoad() {
    SolveRoad::Hooks& hooks = solveRoad.hooks();
    hooks.mode = [this] {
        ISolver* s = solver();
        return s ? s->mode() : 0;
    };
    hooks.do_color = [this](const cube::Cubface& face) {
        if (ISolver* s = solver()) s->DoColor(face);
    };
    hooks.on_recog_succeed = [this] {
        if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->OnRecogSucceed();
    };
    hooks.on_solve_accepted = [this] { ExitMain(); };
    hooks.start_transition = [this](std::function<void()> complete) {
        LoadPanel(std::move(complete));
    };
    hooks.show_playback = [this](SolveOrigin origin) { ShowPlayback(origin); };
    hooks.usage_event = [](const std::string& name, const std::string& detail) {
        ReportUsage(name, detail);
    };
    hooks.log_error = [](const std::string& message) {
        base::log(base::LogLevel::Error, "Solve", "the entered cube was not solved: " + message);
    };
    hooks.on_resolved = [this](const std::vector<vision::resolve::StickerChange>& changes) {
        session_.SetResolveNotice(changes);
        if (ISolver* s = solver())
            for (const auto& [name, face] : solveRoad.solveData) s->DoColor(face);
    };
}

void GameLauncher::ShowPlayback(SolveOrigin origin) {
    views_.SolutionCamera();
    if (platform::Node* view = solverViewer.get()) view->set_local_euler({0, -45, 0});
    ShowPanel(origin == SolveOrigin::Scan ? ScreenId::Main : ScreenId::Manual, false);
    ShowPanel(ScreenId::Solve, true);
}

// The camera source belongs to the runtime, which may already have released it here.
GameLauncher::~GameLauncher() {
    if (stateMgr_) stateMgr_->Destroy();
}

void GameLauncher::SetLogging(bool enable, std::vector<std::string> tags) {
    logEnable = enable;
    logTags = std::move(tags);
}

ScreenHost GameLauncher::Host() {
    return {*this, *this, *this, *this, session_, preferences_, *services_, *this, runtime_};
}

platform::RoutineHandle GameLauncher::StartRoutine(platform::RoutineStep step) {
    return runtime_.routines().start(std::move(step), node().ref());
}

void GameLauncher::Log(const std::string& message) {
    if (logger) logger->Log(ELogType::Debug, kTag, message);
}

// ---- start-up and the frame ----

void GameLauncher::LoadTexts() {
    if (!cfgTb) cfgTb = std::make_unique<cfg::Tables>(cfg::LoadJson);
}

void GameLauncher::start() {
    platform::SettingsStore& settings = runtime_.settings();
    installDateTime = settings.get_string("InstallDateTime");
    const bool firstStart = installDateTime.empty();
    if (firstStart) {
        installDateTime = LocalTimeString();
        settings.set_string("InstallDateTime", installDateTime);
    }
    preferences_.Load();

    runtime_.timer().set_frames_per_second(30);

    BindCamera();

    logger = std::make_unique<LogMgr>();
    logger->SetLogEnabled(logEnable);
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
    RegisterScanStates();
    StateBuilder::Initialize(*stateMgr_);

    // Only OnTouchMove acts; the other three touch handlers have nothing to do.
    simulateTouch_ = std::make_unique<SimulateTouch>(
        [](glm::vec2) {}, [this](glm::vec2 v) { OnTouchMove(v); }, [](glm::vec2) {}, [] {},
        [this] { return runtime_.input().touches(); });

    InitTableDataOnce();

    ReportUsage("app_start", "platform=" + runtime_.services().platform_name());

    gameInitialized = false;
    startupRoutine_ =
        StartRoutine(platform::delay(firstStart ? kFirstStartLogo : kStartupDelay, [this] {
            gameInitialized = true;
            ShowPanel(ScreenId::Logo, false);
            ShowPanel(ScreenId::Video, true);
        }));
}

void GameLauncher::update(const platform::FrameTime& time) {
    camera_.TakeFrame();
    if (simulateTouch_ && touchTurnsView) simulateTouch_->Update(time.delta);
    if (stateMgr_) stateMgr_->Update(time.delta);
    camera_.ShowPreview(cameraImage.get(), runtime_.input().screen_size());
}

// ---- states and screens ----

void GameLauncher::ChangeState(int state, const StateParams& paramList) {
    if (!stateMgr_) throw std::logic_error("GameLauncher: ChangeState before start-up");
    stateMgr_->ChangeState(state, paramList);
}

EState GameLauncher::CurrentState() const {
    const auto* state = stateMgr_ ? stateMgr_->curState() : nullptr;
    return state ? static_cast<EState>(state->StateType()) : EState::None;
}

bool GameLauncher::TouchEnabled() const {
    return simulateTouch_ && simulateTouch_->touchEnabled;
}

platform::Node* GameLauncher::GetPanel(const std::string& panelName) {
    const std::optional<ScreenId> id = ScreenFromName(panelName);
    if (!id) return nullptr;
    const auto& names = PanelNames();
    if (std::find(names.begin(), names.end(), panelName) == names.end()) return nullptr;
    return ScreenNode(*id);
}

platform::Node* GameLauncher::ScreenNode(ScreenId id) {
    auto it = panels_.find(id);
    return it == panels_.end() ? nullptr : it->second.get();
}

platform::Node* GameLauncher::ScreenNamed(const std::string& name) {
    const std::optional<ScreenId> id = ScreenFromName(name);
    return id ? ScreenNode(*id) : nullptr;
}

platform::Node* GameLauncher::ShowPanel(const std::string& panelName, bool active) {
    platform::Node* panel = GetPanel(panelName);
    if (!panel) {
        base::log(base::LogLevel::Error, kTag, "ShowPanel: no screen named \"" + panelName + "\"");
        return nullptr;
    }
    panel->set_active(active);
    return panel;
}

platform::Node* GameLauncher::ShowPanel(ScreenId id, bool active) {
    platform::Node* panel = ScreenNode(id);
    if (!panel) {
        base::log(base::LogLevel::Error, kTag,
                  std::string("ShowPanel: screen ") + ScreenName(id) + " is not in the scene");
        return nullptr;
    }
    panel->set_active(active);
    return panel;
}

void GameLauncher::LoadPanel(std::function<void()> action) {
    platform::Node* node = ScreenNode(ScreenId::Loading);
    IPanelLoading* loading = node ? node->get_component<IPanelLoading>() : nullptr;
    if (!loading) {
        if (action) action();  // no transition screen: switch at once
        return;
    }
    node->set_active(true);
    loading->Load(std::move(action));
}

void GameLauncher::AddChild(platform::Node& child, platform::Node& parent) {
    child.set_parent(parent, false);
}

ISolver* GameLauncher::solver() const {
    platform::Node* view = solverViewer.get();
    return view ? view->get_component<ISolver>() : nullptr;
}

const std::string& GameLauncher::LanguageText(TextId id) const {
    if (!cfgTb) throw std::logic_error("GameLauncher: texts asked for before start-up");
    return cfg::SelectText(cfgTb->TbLanguage().Get(RowOf(id)), platform::system_language());
}

std::string GameLauncher::Text(TextId id) const {
    return cfgTb ? LanguageText(id) : std::string();
}

// ---- camera ----

void GameLauncher::InitCamera() {
    camera_.requestCameraPermission = !camera_.PermissionGranted();
    if (camera_.requestCameraPermission) ReportUsage("camera_permission_request");
    if (camera_.cameraInitialized) return;
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->InitCamera();
    camera_.cameraInitialized = true;
    if (platform::Node* image = cameraImage.get()) image->set_active(true);
    if (!camera_.webCamTextureToMatHelper) {
        OnEventErrorOccurred(platform::CameraError::NotFound);
        return;
    }
    camera_.webCamTextureToMatHelper->play();
}

void GameLauncher::BindCamera() {
    camera_.webCamTextureToMatHelper = runtime_.camera();
    if (camera_.webCamTextureToMatHelper)
        camera_.webCamTextureToMatHelper->set_events(
            {[this] { OnEventInitialized(); }, [this] { OnEventDisposed(); },
             [this](platform::CameraError e) { OnEventErrorOccurred(e); }});
}

void GameLauncher::CameraChanged() {
    camera_.cameraInitialized = false;
    camera_.cameraTexture.release();
    BindCamera();
    InitCamera();
}

void GameLauncher::InitCameraAysnc() {
    cameraWaitRoutine_.stop();
    cameraWaitRoutine_ = StartRoutine(platform::wait_until(
        [this] { return camera_.PermissionGranted(); }, kPermissionWait, [this] { InitCamera(); }));
}

void GameLauncher::OnEventInitialized() {
    camera_.CreateTexture();
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->OnInitCamera(true);
    if (camera_.requestCameraPermission) {
        camera_.requestCameraPermission = false;
        ReportUsage("camera_permission_granted");
    }
    if (logger) {
        const cv::Mat& frame = camera_.webCamTextureToMatHelper
                                   ? camera_.webCamTextureToMatHelper->frame()
                                   : cv::Mat();
        logger->Logf(ELogType::Debug, kTag, "Event: OnEventInitialized w:{0} h:{1}", frame.cols,
                     frame.rows);
    }
}

void GameLauncher::OnEventDisposed() {
    Log("Event: OnEventDisposed");
}

void GameLauncher::OnEventErrorOccurred(platform::CameraError errorCode) {
    if (logger)
        logger->Logf(ELogType::Debug, kTag, "Event: OnEventErrorOccurred - {0}",
                     platform::to_string(errorCode));
    camera_.cameraInitialized = false;
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->OnInitCamera(false, errorCode);
    if (camera_.requestCameraPermission) {
        camera_.requestCameraPermission = false;
        ReportUsage("camera_permission_refused");
    }
}

// ---- views ----

void GameLauncher::SetTouchEnabled(bool enabled) {
    if (simulateTouch_) simulateTouch_->touchEnabled = enabled;
}

void GameLauncher::EnterMain() {
    // A turn still running would end in RotateSucceed and request Recognition over the new
    // scan, on faces emptied here.
    StopRotate();
    SetTouchEnabled(false);
    views_.ScanCamera();
    solveRoad.solveData.clear();
    if (platform::Node* view = solverViewer.get()) {
        view->set_active(false);
        if (ISolver* s = view->get_component<ISolver>()) {
            s->ClearAllFaces();
            s->ResetRotation();
        }
    }
    ChangeState(EState::Idle);
}

void GameLauncher::ResumeMain() {
    StopRotate();
    SetTouchEnabled(false);
    ManualCamera(false, 0);
    if (ISolver* s = solver()) {
        s->ResetRotation();
        for (const auto& [name, face] : solveRoad.solveData) s->DoColor(face);
    }
    ChangeState(EState::Idle);
    InitCamera();
}

void GameLauncher::ExitMain() {
    camera_.Release();
    // The last picture is not left behind the next screens.
    if (platform::Node* image = cameraImage.get()) image->set_active(false);
    SetTouchEnabled(false);
}

void GameLauncher::StopRotate() {
    rotateRoutine_.stop();
}

void GameLauncher::KeepRotate(platform::RoutineHandle turn) {
    rotateRoutine_ = std::move(turn);
}

void GameLauncher::RotateSucceed() {
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->OnRotateSucceed();
    if (solveRoad.recognitionFace <= 5) ChangeState(EState::Recognition);
}

void GameLauncher::RotateSucceedManual() {
    if (auto* manual = FindScreen<IPanelManual>(ScreenId::Manual)) manual->OnRotateSucceed();
    if (solveRoad.recognitionFace <= 5) ChangeState(EState::Idle);
}

const cube::Cubface* GameLauncher::EnteredFace(cube::EFaceName name) const {
    auto it = solveRoad.solveData.find(name);
    return it == solveRoad.solveData.end() ? nullptr : &it->second;
}

// ---- system services ----

void GameLauncher::SetImgActiveEx(platform::Image& img, bool active) {
    img.set_sprite(runtime_.resources(), StepArrowSprite(active));
}

// ---- touch ----

void GameLauncher::OnTouchMove(glm::vec2 offset) {
    platform::Node* view = solverViewer.get();
    if (!view) return;
    view->rotate_world({0, -1, 0}, offset.x * rotationSpeed);
    view->rotate_world({1, 0, 0}, offset.y * rotationSpeed);
}

}  // namespace app
