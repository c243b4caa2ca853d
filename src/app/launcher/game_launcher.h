#pragma once
// The app's central scene component: start-up, the per-frame loop (camera frame, touch, state
// machine), the camera, the screens by name, the 3D camera placements, the 4x4x4 table
// preparation and the small system services. Reached through GameLauncher::Instance().
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <opencv2/core.hpp>

#include "app/core/fsm.h"
#include "app/core/log_mgr.h"
#include "app/core/singleton.h"
#include "app/l10n/tables.h"
#include "app/launcher/app_types.h"
#include "app/launcher/table_preparation.h"
#include "app/launcher/web_pages.h"
#include "app/solve/solve_road.h"
#include "app/util/simulate_touch.h"
#include "platform/camera_source.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace app {

class IPanelLoading;
class ISolver;

class GameLauncher : public platform::Component, public gimbal::MonoSingleton<GameLauncher> {
  public:
    // The screens GetPanel knows.
    static const std::vector<std::string>& PanelNames();
    // Marker stored under "InitTableData" once the 4x4x4 tables are prepared.
    static constexpr const char* kInitTableMarker = "prepared";
    static constexpr const char* kShareText = "Help solve rubiks cube  with  Cubewise App. ";
    // Stored setting (1 or 0, default 1): misread stickers of a scanned cube may be corrected.
    static constexpr const char* kResolveColorsKey = "ResolveColors";

    explicit GameLauncher(platform::Runtime& runtime);
    GameLauncher();  // on the active runtime
    ~GameLauncher() override;

    // MonoSingleton's fallback: a new node under the active runtime's scene root.
    static GameLauncher* CreateForSingleton();

    // Scene values and references (set when the scene is built).
    bool logEnable = true;
    std::vector<std::string> logTags;
    platform::NodeRef cameraImage;
    platform::NodeRef uiCamera;
    platform::NodeRef mainCamera;
    std::string solver2x2x2 = "solver2x2x2", solver3x3x3 = "solver3x3x3",
                solver4x4x4 = "solver4x4x4";  // cube view templates
    platform::NodeRef dummy2x2x2, dummy3x3x3, dummy4x4x4;
    std::map<std::string, platform::NodeRef> panels;  // every screen by name
    std::string debugConsoleTemplate = "DebugConsole";

    // State created by code.
    std::string installDateTime;
    std::unique_ptr<gimbal::LogMgr> logger;
    std::unique_ptr<cfg::Tables> cfgTb;
    std::unique_ptr<gimbal::FSM<GameLauncher>> stateMgr;
    std::unique_ptr<SimulateTouch> simulateTouch;
    float rotationSpeed = 0.15f;
    std::string shadeColor = "F";
    float canny = 0;
    platform::CameraSource* webCamTextureToMatHelper = nullptr;
    cv::Mat cameraTexture;  // preview picture, rows bottom-up; empty until the camera starts
    cv::Mat cameraMat;      // this frame's camera frame; empty when none arrived
    bool cameraInitialized = false;
    bool requestCameraPermission = false;
    bool isFocus = true;
    bool gameInitialized = false;
    bool initTable = false;

    // Face entry and the solve (faces, current face, result lists), and the cube view.
    SolveRoad solveRoad;
    platform::NodeRef solverViewer;
    // Stickers the latest solve changed, until the playback screen takes them for its notice.
    std::vector<vision::resolve::StickerChange> resolveNotice;
    // Stores the colour-resolution setting and applies it to the solve road.
    void SetResolveColors(bool on);
    bool ResolveColors() const { return solveRoad.resolveColors; }

    // Running routines.
    platform::RoutineHandle rotateRoutine, cameraWaitRoutine, startupRoutine, reviewRoutine,
        shareRoutine, tableOnceRoutine, tableRoutine;

    // Component hooks: start-up and the per-frame update.
    void start() override;
    void update(const platform::FrameTime& time) override;

    platform::Runtime& runtime() { return runtime_; }
    platform::RoutineHandle StartRoutine(platform::RoutineStep step);

    void ChangeState(int state, const gimbal::StateParams& paramList = {});
    void ChangeState(EState state, const gimbal::StateParams& paramList = {}) {
        ChangeState(static_cast<int>(state), paramList);
    }
    platform::Node* GetPanel(const std::string& panelName);
    platform::Node* ShowPanel(const std::string& panelName, bool active);
    void LoadPanel(std::function<void()> action);
    void AddChild(platform::Node& child, platform::Node& parent);

    void InitCamera();
    void InitCameraAysnc();
    void OnEventInitialized();
    void OnEventDisposed();
    void OnEventErrorOccurred(platform::CameraError errorCode);

    void EnterMain();
    void ExitMain();
    // Back to scanning with the faces kept: the scan placement, the cube view coloured with
    // every entered face, recognition paused, the camera started again.
    void ResumeMain();
    void ManualCamera(bool manual, int mode);
    void StopRotate();
    void RotateSucceed();
    void RotateSucceed2();

    // Face entry on the cube view (the model side is solveRoad's).
    void BuildCubeView(int mode);
    void BuildCubeSucceed(int mode);
    void BuildBuildCubeReset();
    void BuildCubeManual(int mode);
    void RecogPreview(cube::Cubface face);
    void RecogPreview2(cube::Cubface face);
    void RecogSucceed() { solveRoad.RecogSucceed(); }
    void Solve(const std::string& panelName, std::function<void(bool)> action) {
        solveRoad.Solve(panelName, std::move(action));
    }

    void InitTableDataOnce();
    void InitTableData();
    TablePreparation& tablePreparation() { return *tables_; }

    void OpenAppSettings();
    void StartReview(bool forceUrl, const std::string& from);
    void StartShare();
    void OpenReviewUrl();
    void StartReviewShop();
    // The arrow picture of a step button: "Atlas/All/img_nexton" or "img_nextoff".
    void SetImgActiveEx(platform::Image& img, bool active);

    void OnTouchMoveStart(glm::vec2 offset);
    void OnTouchMove(glm::vec2 offset);
    void OnTouchMoveEnd(glm::vec2 offset);
    void OnTouchClick();
    void SetTouchEnabled(bool enabled);
    void OnApplicationFocus(bool focus) { isFocus = focus; }

    // The text of `id` in the system language; throws std::out_of_range for an unknown id.
    const std::string& LanguageText(int id) const;

    void OpenWebPage(WebPage page);
    // Replaces the 4x4x4 table preparation work (before start-up).
    void SetTableWork(TablePreparation::Work work);
    // Replaces the colour classifier set-up run at start-up.
    std::function<void()> colorDetectInit;

    ISolver* solver() const;

  private:
    void Log(const std::string& message);
    void PlaceMainCamera(const glm::vec3& euler, const glm::vec3& position, float fov);
    void UpdatePreview();
    void HookSolveRoad();
    void ShowPlayback(const std::string& panelName);
    void ResetTableFolder();

    platform::Runtime& runtime_;
    unsigned reviewFlow_ = 0;  // number of the latest review flow; older answers are dropped
    std::unique_ptr<TablePreparation> tables_;
};

}  // namespace app
