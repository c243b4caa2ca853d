#pragma once
// The app's central scene component: start-up and the per-frame loop (camera frame, touch,
// state machine), and the place that builds and wires the parts: the screens (ScreenTable),
// face entry on the cube view (FaceEntry), the scan road (ScanFlow), entry by hand
// (ManualEntry), the camera and preview (CameraPreview), the scene cameras (ViewPlacement),
// the 4x4x4 tables (TableSetup), the system services (SystemSettingsPage), the stored choices
// (Preferences) and the solve as played back (SolveSession). Screens get the parts they use
// through the ScreenHost they are built with; nothing looks the launcher up.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/cfg/tables.h"
#include "app/core/fsm.h"
#include "app/core/log_mgr.h"
#include "app/launcher/app_types.h"
#include "app/launcher/camera_preview.h"
#include "app/launcher/face_entry.h"
#include "app/launcher/manual_entry.h"
#include "app/launcher/preferences.h"
#include "app/launcher/scan_flow.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/screen_table.h"
#include "app/launcher/solve_session.h"
#include "app/launcher/system_settings_page.h"
#include "app/launcher/table_setup.h"
#include "app/launcher/view_placement.h"
#include "app/util/simulate_touch.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "platform/runtime.h"

namespace app {

class GameLauncher : public platform::Component, public TextSource {
  public:
    static constexpr const char* kInitTableMarker = TableSetup::kInitTableMarker;

    explicit GameLauncher(platform::Runtime& runtime);
    ~GameLauncher() override;

    // Scene building: logging before start-up.
    void SetLogging(bool enable, std::vector<std::string> tags);
    // Whether a one-finger drag turns the cube view while touch is on (the solve state). Off
    // where an input router turns the view by every drag already: both would turn it.
    void SetTouchTurnsView(bool on) { touchTurnsView = on; }
    // Start-up has finished (the tables and the first screen are ready).
    bool Initialized() const { return gameInitialized; }
    // The localisation tables, once started.
    const cfg::Tables* LanguageTables() const { return cfgTb.get(); }

    // The parts.
    ScreenTable& screens() { return screens_; }
    FaceEntry& faces() { return faces_; }
    const FaceEntry& faces() const { return faces_; }
    ScanFlow& scan() { return scan_; }
    ManualEntry& manual() { return manual_; }
    CameraPreview& camera() { return camera_; }
    const CameraPreview& camera() const { return camera_; }
    ViewPlacement& views() { return views_; }
    TableSetup& tables() { return *tables_; }
    SystemSettingsPage& settingsPage() { return *settingsPage_; }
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
    // Starts a routine that ends with the launcher.
    platform::RoutineHandle StartRoutine(platform::RoutineStep step);

    // The state the machine is in (None before the first change).
    EState CurrentState() const;
    // Forwards to the state machine (takes effect at the next frame).
    void ChangeState(int state, const StateParams& paramList = {});
    void ChangeState(EState state, const StateParams& paramList = {}) {
        ChangeState(static_cast<int>(state), paramList);
    }

    // A one-finger drag turns the cube view (the solve state).
    bool TouchEnabled() const;
    void SetTouchEnabled(bool enabled);
    void OnTouchMove(glm::vec2 offset);

    // The text of `id` in the system language; throws std::out_of_range for an unknown id.
    const std::string& LanguageText(TextId id) const;
    std::string Text(TextId id) const override;

  private:
    void Log(const std::string& message);
    void HookSolveRoad();
    void ShowPlayback(SolveOrigin origin);

    // Scene values (set when the scene is built).
    bool logEnable = true;
    std::vector<std::string> logTags;
    std::string debugConsoleTemplate = "DebugConsole";

    // State created by code.
    std::string installDateTime;
    std::unique_ptr<LogMgr> logger;
    std::unique_ptr<cfg::Tables> cfgTb;
    float rotationSpeed = 0.15f;
    // Whether a one-finger drag turns the cube view while touch is on (the solve state). Off
    // where an input router turns the view by every drag already: both would turn it.
    bool touchTurnsView = true;
    bool gameInitialized = false;

    platform::Runtime& runtime_;
    std::unique_ptr<FSM<GameLauncher, StateParams>> stateMgr_;
    std::unique_ptr<SimulateTouch> simulateTouch_;
    CameraPreview camera_;
    ViewPlacement views_;
    std::unique_ptr<TableSetup> tables_;
    std::unique_ptr<SystemSettingsPage> settingsPage_;
    platform::RoutineHandle startupRoutine_;
    ScreenTable screens_;
    FaceEntry faces_;
    ScanFlow scan_;
    ManualEntry manual_;
    Preferences preferences_;
    SolveSession session_;
};

}  // namespace app
