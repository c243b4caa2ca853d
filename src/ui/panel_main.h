#pragma once
// The scan screen: the camera preview, the wait for a cube, the six faces with previous and
// next, the check grid that corrects the colours of the current face, the solve, and the
// ways to the manual screen, the menu and the help.
#include <map>
#include <memory>
#include <string>

#include "app/launcher/panels.h"
#include "ui/hold_cube_note.h"
#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct MainButton {
    static constexpr const char* kAllow = "Button_Allow";
    static constexpr const char* kBack = SharedButton::kBack;
    static constexpr const char* kCancel = "Button_Cancel";
    static constexpr const char* kCheck = "Button_Check";
    static constexpr const char* kCorrect = "Button_Correct";
    static constexpr const char* kFace = "Button_Face";
    static constexpr const char* kHelp = SharedButton::kHelp;
    static constexpr const char* kManual = "Button_Manual";
    static constexpr const char* kMenu = "Button_Menu";
    static constexpr const char* kNext = SharedButton::kNext;
    static constexpr const char* kOpenSettings = "Button_OpenSettings";
    static constexpr const char* kPrevious = SharedButton::kPrevious;
    static constexpr const char* kScan = "Button_Scan";
};

class PanelMain : public app::IPanelMain,
                  public Screen,
                  private UsesScreens,
                  private UsesFaces,
                  private UsesScan,
                  private UsesSettingsPage,
                  private UsesCameras {
  public:
    PanelMain(app::ScreenSwitch& screens, app::FaceEntry& faces, app::ScanFlow& scan,
              app::SystemSettingsPage& services, app::CameraChoice* cameras,
              const app::TextSource& texts, platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesScreens(screens),
          UsesFaces(faces),
          UsesScan(scan),
          UsesSettingsPage(services),
          UsesCameras(cameras) {}

    static constexpr const char* linkTemplate =
        "<style=\"Link\"><color=\"white\">{0}</color></style>";
    static constexpr const char* normalTemplate = "<color=#636363>{0}</color>";

    bool recogColor = false;
    bool tonext = true;
    // Set before the screen is shown: the next showing keeps the entered faces, turns the cube
    // view to the current face and opens the check grid on it (a correction undone).
    bool correctOnEnable = false;
    // Wide windows: the camera picture and its frame on the stage, the bars, hints, check
    // grid and the small cube view in the column.
    LandscapeLayout layout;

    void on_enable() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;

    void Init();
    void InitCamera() override;
    void OnInitCamera(bool ok, platform::CameraError error = platform::CameraError::None) override;
    void OnBuildCubeBegin();
    void OnScanSucceed() override;
    void OnBuildCubeSucceed(int order) override;
    void OnBuildCubeReset(int order) override;
    void OnRecogSucceed() override;
    void OnRotateSucceed() override;
    void OnBack();

    void OnClick(const std::string& btn) override;
    // The check grid's keys while it is open, else the screen's own.
    bool OnKey(const platform::KeyEvent& key) override;
    void RefreshTexts() override;
    void OnToggleValue(platform::Toggle& tog) override;

    void SetNextText(bool next);
    void ChangeUI(const std::string& cubeText);
    void UISelect(bool scan);
    void ShadeColor(int index, const std::string& c);

    // Building: text fields and click binding.

    // The check grid is open (recognition paused for the correction).
    bool CheckOpen() const;

  private:
    void SetStep(const std::string& btn, bool active, bool forceColor = false);
    void OpenCheck();
    // After a failed solve, the faces kept: the check grid on `face`, or `face` scanned again.
    void ReturnToFace(int face, bool check);
    void ResumeCorrection(bool openCheck = true);
    void SolveAnswered(bool ok);
    void ShowSizePicture(int order);
    platform::RoutineHandle beginRoutine_, sizeRoutine_;
    // The per-face hint, and the small cube view beside the camera frame.
    void UpdateFaceHint();
    void PlaceMiniCube();
    void ReleaseMiniCube();
    void ApplyLayout(bool force);
    // The camera picture (drawn by the launcher) centred behind the frame: x offset.
    void PlacePicture(float x);
    // A dark column over the camera picture, behind the small cube view (landscape).
    void ShadeColumn(bool shown);
    void SizeHints(bool landscape);
    // "Hold your cube like this", shown once as the first camera starts.
    HoldCubeNote hold_;
    bool miniCubePlaced_ = false;
    bool scanSelected_ = true;  // which of Manual and Scan the top bar marks
    // The scan problem the main hint shows, with the centre it names.
    std::pair<std::optional<app::TextId>, char> shownProblem_{std::nullopt, 0};
    float savedFov_ = 0;
    float placedFov_ = 0;
};

std::unique_ptr<platform::Node> BuildPanelMain(const app::ScreenHost& host);

}  // namespace ui
