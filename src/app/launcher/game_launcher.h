#pragma once
// The app's central scene component: start-up and the per-frame loop (camera frame, touch,
// state machine), and the place that wires the parts together: the camera and preview
// (CameraPreview), the scene cameras (ViewPlacement), the 4x4x4 tables (TableSetup), the
// system services (SystemServices), the stored choices (Preferences) and the solve as played
// back (SolveSession). Screens get the narrow parts they use through the ScreenHost they are
// built with (FaceEntry, ScanFlow, ManualEntry); nothing looks the launcher up.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <opencv2/core.hpp>

#include "app/cfg/tables.h"
#include "app/core/fsm.h"
#include "app/core/log_mgr.h"
#include "app/launcher/app_types.h"
#include "app/launcher/camera_preview.h"
#include "app/launcher/preferences.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/screen_id.h"
#include "app/launcher/solve_session.h"
#include "app/launcher/system_services.h"
#include "app/launcher/table_setup.h"
#include "app/launcher/view_placement.h"
#include "app/solve/solve_road.h"
#include "app/util/simulate_touch.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace app {

class GameLauncher : public platform::Component,
                     public ScreenSwitch,
                     public TextSource,
                     public FaceEntry,
                     public ScanFlow,
                     public ManualEntry {
  public:
    // The screens GetPanel knows by name.
    static const std::vector<std::string>& PanelNames();
    static constexpr const char* kInitTableMarker = TableSetup::kInitTableMarker;

    explicit GameLauncher(platform::Runtime& runtime);
    ~GameLauncher() override;

    // Scene building: logging, the camera picture node, the screens.
    void SetLogging(bool enable, std::vector<std::string> tags);
    void SetCameraImage(platform::Node& image) { cameraImage = image.ref(); }
    platform::Node* CameraImage() const { return cameraImage.get(); }
    void AddScreen(ScreenId id, platform::Node& node) { panels_[id] = node.ref(); }
    // Whether a one-finger drag turns the cube view while touch is on (the solve state). Off
    // where an input router turns the view by every drag already: both would turn it.
    void SetTouchTurnsView(bool on) { touchTurnsView = on; }
    // Start-up has finished (the tables and the first screen are ready).
    bool Initialized() const { return gameInitialized; }
    // The localisation tables, once started.
    const cfg::Tables* LanguageTables() const { return cfgTb.get(); }
    // The Canny threshold the scan learned (0 before).
    float Canny() const { return canny; }
    void SetCanny(float value) { canny = value; }
    // The scan's hint while it finds no face, and the centre letter the hint names (0: none).
    void SetScanProblem(std::optional<TextId> text, char centre = 0) {
        scanProblemText = text;
        scanProblemCentre = centre;
    }
    // Takes `view` as the cube view (tests stand one in; face entry builds the real one).
    void UseSolverView(platform::Node* view) {
        solverViewer = view ? view->ref() : platform::NodeRef{};
    }
    const SolveRoad& Road() const { return solveRoad; }

    // The parts.
    CameraPreview& camera() { return camera_; }
    const CameraPreview& camera() const { return camera_; }
    ViewPlacement& views() { return views_; }
    TableSetup& tables() { return *tables_; }
    SystemServices& services() { return *services_; }
    Preferences& preferences() { return preferences_; }
    SolveSession& session() { return session_; }
    // The handle a screen is built with.
    ScreenHost Host();

    // Reads the localisation tables, which start-up does otherwise (a staged start does it
    // a frame ahead).
    void LoadTexts();
    // Component hooks: start-up and the per-frame update.
    void start() override;
    void update(const platform::FrameTime& time) override;

    platform::Runtime& runtime() { return runtime_; }
    platform::RoutineHandle StartRoutine(platform::RoutineStep step);

    // The state the machine is in (None before the first change).
    EState CurrentState() const;
    bool TouchEnabled() const;
    // Forwards to the state machine (takes effect at the next frame).
    void ChangeState(int state, const StateParams& paramList = {});
    void ChangeState(EState state, const StateParams& paramList = {}) override {
        ChangeState(static_cast<int>(state), paramList);
    }
    platform::Node* GetPanel(const std::string& panelName);
    platform::Node* ShowPanel(const std::string& panelName, bool active);
    platform::Node* ScreenNode(ScreenId id) override;
    // Any screen by its scene name (also the ones GetPanel does not answer for), or null.
    platform::Node* ScreenNamed(const std::string& name);
    platform::Node* ShowPanel(ScreenId id, bool active) override;
    void LoadPanel(std::function<void()> action) override;

    void InitCamera() override;
    void InitCameraAysnc() override;
    // Takes the runtime's current camera source as the scan camera and starts it (after the
    // source was replaced while the app runs).
    void CameraChanged();

    void EnterMain() override;
    void ExitMain() override;
    // Back to scanning with the faces kept: the scan placement, the cube view coloured with
    // every entered face, recognition paused, the camera started again.
    void ResumeMain() override;
    void ManualCamera(bool manual, int mode) override { views_.ManualCamera(manual, mode); }
    void StopRotate() override;
    bool Rotating() const override { return rotateRoutine_.running(); }
    // Keeps the handle of the cube view's running turn (state Rotation) for StopRotate.
    void KeepRotate(platform::RoutineHandle turn);
    void RotateSucceed();
    void RotateSucceedManual();

    // Face entry on the cube view (the model side is solveRoad's).
    void BuildCubeView(int mode);
    void BuildCubeSucceed(int mode);
    void ResetCubeEntry() override;
    void BuildCubeManual(int mode) override;
    void RecogPreview(cube::Cubface face);
    void ClearCurrentFace(cube::Cubface face);
    void RecogSucceed() { solveRoad.RecogSucceed(); }
    void Solve(SolveOrigin origin, std::function<void(bool)> action) override {
        solveRoad.Solve(origin, std::move(action));
    }
    // The face entered for `name`, or null.
    const cube::Cubface* EnteredFace(cube::EFaceName name) const;
    const std::map<cube::EFaceName, cube::Cubface>& EnteredFaces() const {
        return solveRoad.solveData;
    }

    SolveRoad& Road() override { return solveRoad; }
    platform::Node* SolverView() const override { return solverViewer.get(); }
    platform::Node* ScreenCamera() const override { return views_.uiCamera.get(); }
    std::string& ShadeColor() override { return shadeColor; }
    void UndoResolution() override { solveRoad.UndoResolution(); }
    std::optional<TextId> ScanProblemText() const override { return scanProblemText; }
    char ScanProblemCentre() const override { return scanProblemCentre; }

    void InitTableDataOnce() { tables_->InitTableDataOnce(); }
    void InitTableData() { tables_->InitTableData(); }
    TablePreparation& tablePreparation() override { return tables_->preparation(); }
    TablePreparation* classicPreparation() override { return tables_->classicPreparation(); }
    // Replaces the 4x4x4 table preparation work (before start-up).
    void SetTableWork(TablePreparation::Work work) { tables_->SetWork(std::move(work)); }

    // The arrow picture of a step button: "Atlas/All/img_nexton" or "img_nextoff".
    void SetImgActiveEx(platform::Image& img, bool active);

    void OnTouchMove(glm::vec2 offset);
    void SetTouchEnabled(bool enabled);

    // The text of `id` in the system language; throws std::out_of_range for an unknown id.
    const std::string& LanguageText(TextId id) const;
    std::string Text(TextId id) const override;

    ISolver* solver() const override;

  private:
    void AddChild(platform::Node& child, platform::Node& parent);
    // The scan camera's events.
    void OnEventInitialized();
    void OnEventDisposed();
    void OnEventErrorOccurred(platform::CameraError errorCode);
    void Log(const std::string& message);
    void BindCamera();
    void HookSolveRoad();
    void ShowPlayback(SolveOrigin origin);

    // Scene values and references (set when the scene is built).
    bool logEnable = true;
    std::vector<std::string> logTags;
    platform::NodeRef cameraImage;
    std::string solver2x2x2 = "solver2x2x2", solver3x3x3 = "solver3x3x3",
                solver4x4x4 = "solver4x4x4";  // cube view templates
    std::string debugConsoleTemplate = "DebugConsole";

    // State created by code.
    std::string installDateTime;
    std::unique_ptr<LogMgr> logger;
    std::unique_ptr<cfg::Tables> cfgTb;
    float rotationSpeed = 0.15f;
    // Whether a one-finger drag turns the cube view while touch is on (the solve state). Off
    // where an input router turns the view by every drag already: both would turn it.
    bool touchTurnsView = true;
    std::string shadeColor = "F";
    float canny = 0;
    bool gameInitialized = false;

    // Face entry and the solve (faces, current face, result lists), and the cube view.
    SolveRoad solveRoad;
    platform::NodeRef solverViewer;
    // While the scan finds no face for a while: the text saying what to change.
    std::optional<TextId> scanProblemText;
    char scanProblemCentre = 0;  // the centre letter that hint names, or 0

    platform::Runtime& runtime_;
    std::map<ScreenId, platform::NodeRef> panels_;  // every screen
    std::unique_ptr<FSM<GameLauncher, StateParams>> stateMgr_;
    std::unique_ptr<SimulateTouch> simulateTouch_;
    CameraPreview camera_;
    ViewPlacement views_;
    std::unique_ptr<TableSetup> tables_;
    std::unique_ptr<SystemServices> services_;
    platform::RoutineHandle rotateRoutine_, cameraWaitRoutine_, startupRoutine_;
    Preferences preferences_;
    SolveSession session_;
};

}  // namespace app
