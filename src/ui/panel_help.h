#pragma once
// The help screen: three tutorials (scanning, colouring by hand, following a solution), each
// with play and pause and a progress slider. The scanning tutorial is an animation of the
// screen's own pieces; the other two are clips on video players.
#include <functional>
#include <memory>

#include "ui/screen.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct HelpButton {
    static constexpr const char* kClose = "Button_Close";
    static constexpr const char* kPause = "Button_Pause";
    static constexpr const char* kPauseManual = "Button_PauseManual";
    static constexpr const char* kPauseScan = "Button_PauseScan";
    static constexpr const char* kPauseSolution = "Button_PauseSolution";
    static constexpr const char* kPlay = "Button_Play";
    static constexpr const char* kPlayManual = "Button_PlayManual";
    static constexpr const char* kPlayScan = "Button_PlayScan";
    static constexpr const char* kPlaySolution = "Button_PlaySolution";
};

class PanelHelp : public platform::Component, public Screen {
  public:
    static constexpr float kManualClipLength = 12;
    static constexpr float kSolutionClipLength = 15;

    std::function<void()> action;
    bool isPlaying = false;

    void on_enable() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;
    void OnClick(const std::string& btn) override;
    // Over the screens below: Esc and F1 as on every screen, other keys go no further.
    bool OnKey(const platform::KeyEvent& key) override {
        Screen::OnKey(key);
        return true;
    }

    void Bind(platform::Node& root) { BindClicks(root); }
    void RegisterText(platform::Node& node, int id) { TextId(node, id); }

  private:
    void SetPlaying(const std::string& tutorial, bool playing);
    platform::VideoPlayer* Video(const std::string& name);
    platform::RoutineHandle closing_, mask_;
};

std::unique_ptr<platform::Node> BuildPanelHelp(const app::ScreenHost& host);

}  // namespace ui
