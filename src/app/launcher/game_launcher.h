#pragma once
// The app's central scene component: start-up and the per-frame loop (camera frame, touch,
// state machine), the screens, the flow of face entry and the solve. Its parts: the camera and
// preview (CameraPreview), the scene cameras (ViewPlacement), the 4x4x4 tables (TableSetup)
// and the system services (SystemServices). Screens reach it through the ScreenHost they are
// built with; MonoSingleton's Instance() stays for the states and the runner.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <opencv2/core.hpp>

#include "app/cfg/tables.h"
#include "app/core/fsm.h"
#include "app/core/log_mgr.h"
#include "app/core/singleton.h"
#include "app/launcher/app_types.h"
#include "app/launcher/camera_preview.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/screen_id.h"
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
                     public MonoSingleton<GameLauncher>,
                     public ScreenSwitch,
                     public TextSource,
                     public AppFlow {
  public:
    // The screens GetPanel knows by name.
    static const std::vector<std::string>& PanelNames();
    static constexpr const char* kInitTableMarker = TableSetup::kInitTableMarker;
    // Stored setting (1 or 0, default 1): misread stickers of a scanned cube may be corrected.
    static constexpr const char* kResolveColorsKey = "ResolveColors";
    // "Shorter solutions" (int, 1 on, the default): short solutions by the budgeted search.
    static constexpr const char* kShorterSolutionsKey = "ShorterSolutions";
    // "Colour letters" (int, 1 on, default off).
    static constexpr const char* kColourLettersKey = "ColourLetters";

    explicit GameLauncher(platform::Runtime& runtime);
    GameLauncher();  // on the active runtime
    ~GameLauncher() override;

    // MonoSingleton's fallback: a new node under the active runtime's scene root.
    static GameLauncher* CreateForSingleton();

    // Scene values and references (set when the scene is built).
    bool logEnable = true;
    std::vector<std::string> logTags;
    platform::NodeRef cameraImage;
    std::string solver2x2x2 = "solver2x2x2", solver3x3x3 = "solver3x3x3",
                solver4x4x4 = "solver4x4x4";  // cube view templates
    std::string debugConsoleTemplate = "DebugConsole";
    // Puts a built screen in the launcher's list (scene building).
    void AddScreen(ScreenId id, platform::Node& node) { panels_[id] = node.ref(); }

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
    // Stickers the latest solve changed, until the playback screen takes them for its notice.
    std::vector<vision::resolve::StickerChange> resolveNotice;
    // While the scan finds no face for a while: the text id saying what to change, else 0.
    int scanProblemText = 0;
    char scanProblemCentre = 0;  // the centre letter that hint names, or 0

    // The parts.
    CameraPreview& camera() { return camera_; }
    const CameraPreview& camera() const { return camera_; }
    ViewPlacement& views() { return views_; }
    TableSetup& tables() { return *tables_; }
    SystemServices& services() { return *services_; }
    // The handle a screen is built with.
    ScreenHost Host();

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
    void AddChild(platform::Node& child, platform::Node& parent);

    void InitCamera() override;
    void InitCameraAysnc() override;
    // Takes the runtime's current camera source as the scan camera and starts it (after the
    // source was replaced while the app runs).
    void CameraChanged();
    void OnEventInitialized();
    void OnEventDisposed();
    void OnEventErrorOccurred(platform::CameraError errorCode);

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
    void RotateSucceed2();

    // Face entry on the cube view (the model side is solveRoad's).
    void BuildCubeView(int mode);
    void BuildCubeSucceed(int mode);
    void BuildBuildCubeReset() override;
    void BuildCubeManual(int mode) override;
    void RecogPreview(cube::Cubface face);
    void RecogPreview2(cube::Cubface face);
    void RecogSucceed() { solveRoad.RecogSucceed(); }
    void Solve(const std::string& panelName, std::function<void(bool)> action) override {
        solveRoad.Solve(panelName, std::move(action));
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
    std::vector<vision::resolve::StickerChange> TakeResolveNotice() override;
    // Stores the colour-resolution setting and applies it to the solve road.
    void SetResolveColors(bool on) override;
    bool ResolveColors() const override { return solveRoad.resolveColors; }
    int ScanProblemText() const override { return scanProblemText; }
    char ScanProblemCentre() const override { return scanProblemCentre; }
    void SetShorterSolutions(bool on) override;
    bool ShorterSolutions() const override { return solveRoad.shorterSolutions; }
    void SetColourLetters(bool on) override;
    bool ColourLetters() const override { return colourLetters_; }

    void InitTableDataOnce() { tables_->InitTableDataOnce(); }
    void InitTableData() { tables_->InitTableData(); }
    TablePreparation& tablePreparation() override { return tables_->preparation(); }
    TablePreparation* classicPreparation() override { return tables_->classicPreparation(); }
    // Replaces the 4x4x4 table preparation work (before start-up).
    void SetTableWork(TablePreparation::Work work) { tables_->SetWork(std::move(work)); }

    void OpenAppSettings() { services_->OpenAppSettings(); }
    // The arrow picture of a step button: "Atlas/All/img_nexton" or "img_nextoff".
    void SetImgActiveEx(platform::Image& img, bool active);

    void OnTouchMove(glm::vec2 offset);
    void SetTouchEnabled(bool enabled);

    // The text of `id` in the system language; throws std::out_of_range for an unknown id.
    const std::string& LanguageText(int id) const;
    std::string Text(int id) const override;

    // Replaces the colour classifier set-up run at start-up.
    std::function<void()> colorDetectInit;

    ISolver* solver() const override;

  private:
    void Log(const std::string& message);
    void BindCamera();
    void HookSolveRoad();
    void ShowPlayback(const std::string& panelName);

    platform::Runtime& runtime_;
    std::map<ScreenId, platform::NodeRef> panels_;  // every screen
    std::unique_ptr<FSM<GameLauncher>> stateMgr_;
    std::unique_ptr<SimulateTouch> simulateTouch_;
    CameraPreview camera_;
    ViewPlacement views_;
    std::unique_ptr<TableSetup> tables_;
    std::unique_ptr<SystemServices> services_;
    platform::RoutineHandle rotateRoutine_, cameraWaitRoutine_, startupRoutine_;
    bool colourLetters_ = false;
};

}  // namespace app
