#pragma once
// The playback screen: the solution played move by move on the cube view (by hand or
// automatically), a step list of small cube pictures, the speed, the end of the solution
// with its spin, the way back to scanning, and the notice of misread stickers changed by the
// solve (highlighted on the cube; dismissed, or undone into the scan screen's check grid).
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "cube/face_record.h"
#include "platform/routines.h"
#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"
#include "ui/sticker_highlight.h"

namespace view {
class RotateLayers;
}

namespace ui {

enum class SpeedType { S050 = 0, S075 = 1, S100 = 2, S125 = 3, S150 = 4, S200 = 5 };
// The speed type of a first start: one quarter turn a second.
inline constexpr SpeedType kDefaultSpeedType = SpeedType::S125;

// The buttons of this screen by node name, shared by its builder and OnClick.
struct SolveButton {
    static constexpr const char* kBack = SharedButton::kBack;
    static constexpr const char* kClose = SharedButton::kClose;
    static constexpr const char* kHelp = SharedButton::kHelp;
    static constexpr const char* kNext = SharedButton::kNext;
    static constexpr const char* kNoticeOk = "Button_NoticeOk";
    static constexpr const char* kNoticeUndo = "Button_NoticeUndo";
    static constexpr const char* kPlay = SharedButton::kPlay;
    static constexpr const char* kPrevious = SharedButton::kPrevious;
    static constexpr const char* kShare = SharedButton::kShare;
    static constexpr const char* kSave = "Button_SaveSolution";
    static constexpr const char* kShowAll = "Button_ShowAll";
    static constexpr const char* kSpeed = "Button_Speed";
    static constexpr const char* kStopVictory = "Button_StopVictory";
};

// The label and the quarter-turn time of a speed type; false for a value outside the table.
bool SpeedOf(int speedType, std::string* label, float* rotateTime);

class PanelSolve : public platform::Component,
                   public Screen,
                   private UsesScreens,
                   private UsesScan,
                   private UsesSession,
                   private UsesPreferences,
                   private UsesSettingsPage {
  public:
    PanelSolve(app::ScreenSwitch& screens, app::ScanFlow& scan, app::SolveSession& session,
               const app::Preferences& preferences, app::SystemSettingsPage& services,
               const app::TextSource& texts, platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesScreens(screens),
          UsesScan(scan),
          UsesSession(session),
          UsesPreferences(preferences),
          UsesSettingsPage(services) {}

    int stepIndex = 0;
    bool autoRotate = false;
    bool active = false;
    bool startPlay = false;
    view::RotateLayers* rotateLayer = nullptr;
    std::vector<std::string> reverseStepList;
    std::vector<std::vector<cube::Cubface>> loopListData;

    // Wide windows (landscape): the controls in a column on the right, the cube beside them.
    static constexpr float kLandscapeAspect = ui::kLandscapeAspect;
    static constexpr float kColumnWidth = ui::kColumnWidth;

    void on_enable() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;
    bool Landscape() const { return landscape_; }

    void OnClick(const std::string& btn) override;
    void OnToggleValue(platform::Toggle& tog) override;
    void OnToggleChanged(int speedType, bool flag);
    void OnSliderSpeed(float speed);
    void OnCubeRotateEnd();
    bool OnKey(const platform::KeyEvent& key) override;
    bool OnWheel(const platform::WheelEvent& wheel) override;

    // Plays the moves between the present step and `target` (0..MoveCount()) at once, so
    // the cube shows the state before move `target`; false while a move is under way or for
    // a step outside the solution.
    bool JumpTo(int target);
    // The solution as text: the moves and the cube they solve.
    std::string SolutionText() const;
    // Copies SolutionText() to the clipboard and says on screen whether it worked.
    bool CopySolution();
    // Saves the moves, the cube string and the date in a text file of the documents folder
    // (solution_file.h) and says on screen where, or why not; the file written, or empty.
    std::filesystem::path SaveSolution();

    // A move from this screen is queued or turning (from the press until its end callback).
    bool MoveUnderWay() const;
    int MoveCount() const;
    bool SpinRunning() const { return victory_.running(); }
    // The cells of the step list in use, by step.
    std::vector<platform::Node*> CellsInUse() const;
    // The notice of stickers the solve changed is shown (the moves wait until it is closed).
    bool NoticeShown() const;
    const StickerHighlight& highlight() const { return highlight_; }

  private:
    void ApplySpeed(int speedType);
    void PlayNext();
    void FirstPlay();
    void StopAuto();
    void ShowPlayPicture(bool play);
    void UpdateStepButtons();
    void ShowToast(const std::string& text, float seconds = 2.5f);
    void BindCellClick(platform::Node& cell);
    void EndOfSolution();
    void StopVictory();
    // Back from the end of the solution: the spin and the end message go.
    void LeaveEnd();
    // Places the controls and the cube for the window's shape (`force`: even if unchanged).
    void ApplyLayout(bool force);
    void SetLensShift(float x, float zoom);
    void SetSpeedMenu(bool open);
    platform::Node* GetObject(int index);
    void ReturnObject(platform::Node& cell);
    void ProvideData(platform::Node& cell, int index);
    void ScrollTo(int index);
    void ShowNotice(const std::vector<vision::resolve::StickerChange>& changes, int n);
    void CloseNotice();
    void UndoResolution();

    bool pending_ = false;  // a move was queued and its end has not been called back yet
    bool jumping_ = false;  // a jump's moves are queued; the turn time waits in jumpTime_
    float jumpTime_ = 0;
    platform::RoutineHandle toast_;
    bool landscape_ = false;
    float lensShift_ = 0;
    platform::RoutineHandle victory_;
    platform::NodeRef spinView_;  // the view the spin turns, and its rotation before the spin
    glm::quat spinStart_{1, 0, 0, 0};
    std::vector<std::unique_ptr<platform::Node>> pool_;
    std::vector<platform::NodeRef> inUse_;
    StickerHighlight highlight_;
};

std::unique_ptr<platform::Node> BuildPanelSolve(const app::ScreenHost& host);

}  // namespace ui
