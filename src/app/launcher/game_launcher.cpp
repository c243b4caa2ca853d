#include "app/launcher/game_launcher.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/l10n/language_text.h"
#include "app/l10n/load_json.h"
#include "app/launcher/four_tables_hook.h"
#include "app/launcher/i_solver.h"
#include "app/launcher/panels.h"
#include "app/launcher/usage.h"
#include "app/states/scan_states.h"
#include "app/states/state_builder.h"
#include "app/util/local_time.h"
#include "base/log.h"
#include "base/paths.h"
#include "platform/debug_console.h"
#include "platform/device.h"
#include "platform/rotation.h"
#include "platform/scene_camera.h"

namespace app {
namespace {

constexpr const char* kTag = "Core";
constexpr float kStartupDelay = 5.3f;
constexpr float kPermissionWait = 30.0f;

platform::Runtime& ActiveRuntime() {
    platform::Runtime* runtime = platform::Runtime::active();
    if (!runtime) throw std::logic_error("GameLauncher: no platform runtime is running");
    return *runtime;
}

IPanelMain* PanelMainOf(GameLauncher& launcher) {
    platform::Node* node = launcher.GetPanel("PanelMain");
    return node ? node->get_component<IPanelMain>() : nullptr;
}

}  // namespace

const std::vector<std::string>& GameLauncher::PanelNames() {
    static const std::vector<std::string> names = {"PanelVideo",    "PanelMain",   "PanelSolve",
                                                   "PanelSettings", "PanelManual", "PanelHelp",
                                                   "PanelLogo"};
    return names;
}

GameLauncher::GameLauncher(platform::Runtime& runtime)
    : runtime_(runtime), tables_(std::make_unique<TablePreparation>([] {
          PrepareFourByFourTables(base::data_dir() / "data");
      })) {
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
        if (IPanelMain* main = PanelMainOf(*this)) main->OnRecogSucceed();
    };
    hooks.on_solve_accepted = [this] { ExitMain(); };
    hooks.start_transition = [this](std::function<void()> complete) {
        LoadPanel(std::move(complete));
    };
    hooks.show_playback = [this](const std::string& panelName) { ShowPlayback(panelName); };
    hooks.usage_event = [](const std::string& name, const std::string& detail) {
        ReportUsage(name, detail);
    };
    hooks.log_error = [](const std::string& message) { base::log_error(message); };
    hooks.on_resolved = [this](const std::vector<vision::resolve::StickerChange>& changes) {
        resolveNotice = changes;
        if (ISolver* s = solver())
            for (const auto& [name, face] : solveRoad.solveData) s->DoColor(face);
    };
}

void GameLauncher::SetResolveColors(bool on) {
    solveRoad.resolveColors = on;
    runtime_.settings().set_int(kResolveColorsKey, on ? 1 : 0);
}

void GameLauncher::ShowPlayback(const std::string& panelName) {
    ManualCamera(false, 2);
    if (platform::Node* view = solverViewer.get()) view->set_local_euler({0, -45, 0});
    PlaceMainCamera({21, 0, 0}, mainCamera ? mainCamera->local_position() : glm::vec3(0), 50);
    ShowPanel(panelName, false);
    ShowPanel("PanelSolve", true);
}

GameLauncher::GameLauncher() : GameLauncher(ActiveRuntime()) {}

// The camera source belongs to the runtime, which may already have released it here.
GameLauncher::~GameLauncher() {
    if (stateMgr) stateMgr->Destroy();
}

GameLauncher* GameLauncher::CreateForSingleton() {
    platform::Runtime& runtime = ActiveRuntime();
    platform::Node& node = runtime.scene().root().create_child("GameLauncher");
    return &node.add_component<GameLauncher>(runtime);
}

platform::RoutineHandle GameLauncher::StartRoutine(platform::RoutineStep step) {
    return runtime_.routines().start(std::move(step), node().ref());
}

void GameLauncher::Log(const std::string& message) {
    if (logger) logger->Log(gimbal::ELogType::Debug, kTag, message);
}

void GameLauncher::SetTableWork(TablePreparation::Work work) {
    tables_ = std::make_unique<TablePreparation>(std::move(work));
}

// ---- start-up and the frame ----

void GameLauncher::start() {
    platform::SettingsStore& settings = runtime_.settings();
    installDateTime = settings.get_string("InstallDateTime");
    if (installDateTime.empty()) {
        installDateTime = LocalTimeString();
        settings.set_string("InstallDateTime", installDateTime);
    }
    solveRoad.resolveColors = settings.get_int(kResolveColorsKey, 1) != 0;

    runtime_.timer().set_frames_per_second(30);

    webCamTextureToMatHelper = runtime_.camera();
    if (webCamTextureToMatHelper)
        webCamTextureToMatHelper->set_events(
            {[this] { OnEventInitialized(); }, [this] { OnEventDisposed(); },
             [this](platform::CameraError e) { OnEventErrorOccurred(e); }});

    logger = std::make_unique<gimbal::LogMgr>();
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

    cfgTb = std::make_unique<cfg::Tables>(cfg::LoadJson);

    stateMgr = std::make_unique<gimbal::FSM<GameLauncher>>(this);
    RegisterScanStates();
    StateBuilder::Initialize(*stateMgr);

    if (colorDetectInit) colorDetectInit();

    simulateTouch = std::make_unique<SimulateTouch>(
        [this](glm::vec2 v) { OnTouchMoveStart(v); }, [this](glm::vec2 v) { OnTouchMove(v); },
        [this](glm::vec2 v) { OnTouchMoveEnd(v); }, [this] { OnTouchClick(); },
        [this] { return runtime_.input().touches(); });

    InitTableDataOnce();

    ReportUsage("app_start", "platform=desktop");

    gameInitialized = false;
    startupRoutine = StartRoutine(platform::delay(kStartupDelay, [this] {
        gameInitialized = true;
        ShowPanel("PanelLogo", false);
        ShowPanel("PanelVideo", true);
    }));
}

void GameLauncher::update(const platform::FrameTime& time) {
    cameraMat = cv::Mat();
    if (webCamTextureToMatHelper && webCamTextureToMatHelper->is_playing() &&
        webCamTextureToMatHelper->did_update_this_frame())
        cameraMat = webCamTextureToMatHelper->frame();
    if (simulateTouch) simulateTouch->Update(time.delta);
    if (stateMgr) stateMgr->Update(time.delta);
    UpdatePreview();
}

void GameLauncher::UpdatePreview() {
    if (cameraMat.empty() || !cameraInitialized) return;
    if (cameraTexture.size() != cameraMat.size() || cameraTexture.type() != cameraMat.type())
        cameraTexture.create(cameraMat.rows, cameraMat.cols, cameraMat.type());
    cv::flip(cameraMat, cameraTexture, 0);
    platform::Node* image = cameraImage.get();
    if (auto* picture = image ? image->get_component<platform::Image>() : nullptr) {
        if (!picture->texture) picture->texture = std::make_shared<platform::Texture>();
        picture->texture->rgba = cameraTexture;
        picture->color = {1, 1, 1, 1};
        ++picture->texture->version;
    }
    const glm::ivec2 screen = runtime_.input().screen_size();
    if (!image || screen.x <= 0 || screen.y <= 0) return;
    const float ratio = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    const float factor =
        ratio < 1.778f ? 480.0f / (640.0f / ratio)
                       : static_cast<float>(cameraMat.rows) / static_cast<float>(cameraMat.cols);
    image->set_local_scale({factor, 1.0f, 1.0f});
}

// ---- states and screens ----

void GameLauncher::ChangeState(int state, const gimbal::StateParams& paramList) {
    if (!stateMgr) throw std::logic_error("GameLauncher: ChangeState before start-up");
    stateMgr->ChangeState(state, paramList);
}

platform::Node* GameLauncher::GetPanel(const std::string& panelName) {
    const auto& names = PanelNames();
    if (std::find(names.begin(), names.end(), panelName) == names.end()) return nullptr;
    auto it = panels.find(panelName);
    return it == panels.end() ? nullptr : it->second.get();
}

platform::Node* GameLauncher::ShowPanel(const std::string& panelName, bool active) {
    platform::Node* panel = GetPanel(panelName);
    if (!panel) {
        base::log_error("ShowPanel: no screen named \"" + panelName + "\"");
        return nullptr;
    }
    panel->set_active(active);
    return panel;
}

void GameLauncher::LoadPanel(std::function<void()> action) {
    auto it = panels.find("PanelLoading");
    platform::Node* node = it == panels.end() ? nullptr : it->second.get();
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

const std::string& GameLauncher::LanguageText(int id) const {
    if (!cfgTb) throw std::logic_error("GameLauncher: texts asked for before start-up");
    return cfg::SelectText(cfgTb->TbLanguage().Get(id), platform::system_language());
}

// ---- camera ----

void GameLauncher::InitCamera() {
    const bool granted = webCamTextureToMatHelper && webCamTextureToMatHelper->permission_granted();
    requestCameraPermission = !granted;
    if (requestCameraPermission) ReportUsage("camera_permission_request");
    if (cameraInitialized) return;
    if (IPanelMain* main = PanelMainOf(*this)) main->InitCamera();
    cameraInitialized = true;
    if (platform::Node* image = cameraImage.get()) image->set_active(true);
    if (!webCamTextureToMatHelper) {
        OnEventErrorOccurred(platform::CameraError::NotFound);
        return;
    }
    webCamTextureToMatHelper->play();
}

void GameLauncher::InitCameraAysnc() {
    cameraWaitRoutine.stop();
    cameraWaitRoutine = StartRoutine(platform::wait_until(
        [this] {
            return webCamTextureToMatHelper && webCamTextureToMatHelper->permission_granted();
        },
        kPermissionWait, [this] { InitCamera(); }));
}

void GameLauncher::OnEventInitialized() {
    const cv::Mat& frame = webCamTextureToMatHelper ? webCamTextureToMatHelper->frame() : cv::Mat();
    if (!frame.empty()) cameraTexture.create(frame.rows, frame.cols, CV_8UC4);
    if (IPanelMain* main = PanelMainOf(*this)) main->OnInitCamera(true);
    if (requestCameraPermission) {
        requestCameraPermission = false;
        ReportUsage("camera_permission_granted");
    }
    if (logger)
        logger->Logf(gimbal::ELogType::Debug, kTag, "Event: OnEventInitialized w:{0} h:{1}",
                     frame.cols, frame.rows);
}

void GameLauncher::OnEventDisposed() {
    Log("Event: OnEventDisposed");
}

void GameLauncher::OnEventErrorOccurred(platform::CameraError errorCode) {
    if (logger)
        logger->Logf(gimbal::ELogType::Debug, kTag, "Event: OnEventErrorOccurred - {0}",
                     platform::to_string(errorCode));
    cameraInitialized = false;
    if (IPanelMain* main = PanelMainOf(*this)) main->OnInitCamera(false);
    if (requestCameraPermission) {
        requestCameraPermission = false;
        ReportUsage("camera_permission_refused");
    }
}

// ---- views ----

void GameLauncher::SetTouchEnabled(bool enabled) {
    if (simulateTouch) simulateTouch->touchEnabled = enabled;
}

void GameLauncher::PlaceMainCamera(const glm::vec3& euler, const glm::vec3& position, float fov) {
    platform::Node* camera = mainCamera.get();
    if (!camera) return;
    camera->set_local_euler(euler);
    camera->set_local_position(position);
    if (auto* view = camera->get_component<platform::SceneCamera>()) view->field_of_view = fov;
}

void GameLauncher::EnterMain() {
    // A turn still running would end in RotateSucceed and request Recognition over the new
    // scan, on faces emptied here.
    StopRotate();
    SetTouchEnabled(false);
    PlaceMainCamera({10, 0, 0}, {0, 4.07f, -10}, 65);
    solveRoad.solveData.clear();
    if (platform::Node* view = solverViewer.get()) {
        view->set_active(false);
        if (ISolver* s = view->get_component<ISolver>()) {
            s->ResetColor2();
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
    if (cameraInitialized) {
        cameraInitialized = false;
        if (webCamTextureToMatHelper) webCamTextureToMatHelper->stop();
    }
    // The last picture is not left behind the next screens.
    if (platform::Node* image = cameraImage.get()) image->set_active(false);
    SetTouchEnabled(false);
}

void GameLauncher::ManualCamera(bool manual, int mode) {
    platform::Node* screen = uiCamera.get();
    platform::SceneCamera* screenView =
        screen ? screen->get_component<platform::SceneCamera>() : nullptr;
    // The cube anchors: in the manual view each cube sits where the tilted camera looks, in
    // the middle of the screen between the bars; the other views show it at the origin.
    for (auto [anchor, size] : {std::pair{&dummy2x2x2, 2}, {&dummy3x3x3, 3}, {&dummy4x4x4, 4}})
        if (platform::Node* node = anchor->get()) {
            const float height = size == 3 ? 1.7f : 2.3f;
            node->set_local_position(
                {0, manual ? height - 10.0f * std::tan(glm::radians(25.0f)) : 0.0f, 0});
        }
    if (manual) {
        const float h = (mode == 4 || mode == 2) ? 2.3f : mode == 3 ? 1.7f : 0.0f;
        PlaceMainCamera({25, 0, 0}, {0, h, -10}, 45);
        if (screen) {
            if (platform::Node* camera = mainCamera.get()) {
                screen->set_local_position(camera->local_position());
                screen->set_local_rotation(camera->local_rotation());
            }
        }
        if (screenView) {
            screenView->field_of_view = 45;
            screenView->orthographic = false;
            screenView->background = {0.43137255f, 0.44705883f, 0.46666667f, 1};
            // Its grey covers the main camera's picture, so it draws the cube the taps aim at.
            screenView->draws_meshes = true;
        }
        return;
    }
    PlaceMainCamera({10, 0, 0}, {0, 4.07f, -10}, 65);
    if (screen) {
        screen->set_local_position({0, 3.43f, -10});
        screen->set_local_rotation(glm::quat(1, 0, 0, 0));
    }
    if (screenView) {
        screenView->field_of_view = 60;
        screenView->orthographic = true;
        screenView->orthographic_size = 4.2f;
        screenView->background = {0, 0, 0, 0};
        screenView->draws_meshes = false;  // over the main camera's cube: widgets only
    }
}

void GameLauncher::StopRotate() {
    rotateRoutine.stop();
}

void GameLauncher::RotateSucceed() {
    if (IPanelMain* main = PanelMainOf(*this)) main->OnRotateSucceed();
    if (solveRoad.recognitionFace <= 5) ChangeState(EState::Recognition);
}

void GameLauncher::RotateSucceed2() {
    platform::Node* node = GetPanel("PanelManual");
    if (IPanelManual* manual = node ? node->get_component<IPanelManual>() : nullptr)
        manual->OnRotateSucceed();
    if (solveRoad.recognitionFace <= 5) ChangeState(EState::Idle);
}

// ---- 4x4x4 tables ----

void GameLauncher::ResetTableFolder() {
    // data_dir() refuses an empty or relative base, so this can never become "/data".
    const std::filesystem::path data = base::data_dir();
    const std::filesystem::path folder = (data / "data").lexically_normal();
    if (!folder.is_absolute() || folder.parent_path() != data.lexically_normal() ||
        folder == folder.root_path())
        throw base::PathError("refusing to reset table folder " + folder.string());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (ec) throw std::runtime_error("cannot delete " + folder.string() + ": " + ec.message());
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
}

void GameLauncher::InitTableDataOnce() {
    if (!runtime_.settings().get_string("InitTableData").empty()) return;
    Log("InitTableDataOnce start ...");
    try {
        ResetTableFolder();
    } catch (const std::exception& e) {
        base::log_error(std::string("InitTableDataOnce: ") + e.what());
        return;
    }
    tableOnceRoutine = StartRoutine(tables_->Request([this](bool ok, const std::string& error) {
        if (!ok) {
            base::log_error("InitTableDataOnce failed: " + error);
            return;
        }
        Log("InitTableDataOnce successful.");
        runtime_.settings().set_string("InitTableData", kInitTableMarker);
    }));
}

void GameLauncher::InitTableData() {
    if (initTable) return;
    initTable = true;
    Log("InitTableData start ...");
    tableRoutine = StartRoutine(tables_->Request([this](bool ok, const std::string& error) {
        if (!ok) {
            base::log_error("InitTableData failed: " + error);
            return;
        }
        Log("InitTableData successful.");
    }));
}

// ---- system services ----

void GameLauncher::OpenAppSettings() {
    ReportUsage("open_app_settings");
    runtime_.services().open_app_settings();
}

void GameLauncher::StartReview(bool forceUrl, const std::string& from) {
    reviewRoutine.stop();
    const unsigned flow = ++reviewFlow_;
    auto failed = [this, forceUrl](const char* step, int code) {
        base::log_error(std::string(step) + ":" + std::to_string(code));
        if (forceUrl) OpenReviewUrl();
    };
    reviewRoutine = StartRoutine([this, flow, from, failed](float) {
        runtime_.services().request_review_flow([this, flow, from, failed](int code) {
            if (flow != reviewFlow_) return;  // replaced by a newer flow
            if (code != 0) return failed("RequestReviewFlow", code);
            runtime_.services().launch_review_flow([this, flow, from, failed](int code2) {
                if (flow != reviewFlow_) return;
                if (code2 != 0) return failed("LaunchReviewFlow", code2);
                platform::SettingsStore& settings = runtime_.settings();
                settings.set_int("ReviewNum", settings.get_int("ReviewNum") + 1);
                ReportUsage("review_done", from);
            });
        });
        return platform::Step::Done;
    });
}

void GameLauncher::StartShare() {
    shareRoutine.stop();
    const std::string text = std::string(kShareText) + WebAddress(WebPage::Store);
    runtime_.services().share_text("share to: ", text);
    shareRoutine = StartRoutine(platform::wait_until([this] { return isFocus; }, -1, {}));
}

void GameLauncher::OpenWebPage(WebPage page) {
    runtime_.services().open_url(WebAddress(page));
}

void GameLauncher::OpenReviewUrl() {
    OpenWebPage(WebPage::Store);
}

void GameLauncher::StartReviewShop() {
    OpenWebPage(WebPage::StoreReview);
}

void GameLauncher::SetImgActiveEx(platform::Image& img, bool active) {
    img.set_sprite(runtime_.resources(), active ? "Atlas/All/img_nexton" : "Atlas/All/img_nextoff");
}

// ---- touch ----

void GameLauncher::OnTouchMoveStart(glm::vec2) {}
void GameLauncher::OnTouchMoveEnd(glm::vec2) {}
void GameLauncher::OnTouchClick() {}

void GameLauncher::OnTouchMove(glm::vec2 offset) {
    platform::Node* view = solverViewer.get();
    if (!view) return;
    view->rotate_world({0, -1, 0}, offset.x * rotationSpeed);
    view->rotate_world({1, 0, 0}, offset.y * rotationSpeed);
}

}  // namespace app
