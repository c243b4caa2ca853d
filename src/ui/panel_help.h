#pragma once
// The help screen: three tutorials (scanning, colouring by hand, following a solution), each
// a cube of the app's own turning through its script in a loop (ui/tutorial_cube.h) with
// play and pause and a progress bar, the steps of each in order, and the keyboard and mouse
// shortcuts. The texts are measured and stacked so that no line covers another in any
// language; the page scrolls by wheel, drag and keys. A tutorial plays while it is on the
// screen and waits while it is scrolled away. Wide windows put each tutorial's picture
// beside its steps. "Hold your cube like this" opens the scan screen's first note again.
#include <array>
#include <functional>
#include <memory>

#include "ui/hold_cube_note.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"
#include "ui/tutorial_cube.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct HelpButton {
    static constexpr const char* kClose = SharedButton::kClose;
    static constexpr const char* kHold = "Button_Hold";  // "Hold your cube like this"
    static constexpr const char* kPause = "Button_Pause";
    static constexpr const char* kPauseManual = "Button_PauseManual";
    static constexpr const char* kPauseScan = "Button_PauseScan";
    static constexpr const char* kPauseSolution = "Button_PauseSolution";
    static constexpr const char* kPlay = SharedButton::kPlay;
    static constexpr const char* kPlayManual = "Button_PlayManual";
    static constexpr const char* kPlayScan = "Button_PlayScan";
    static constexpr const char* kPlaySolution = "Button_PlaySolution";
};

class PanelHelp : public platform::Component, public Screen, private UsesPreferences {
  public:
    PanelHelp(const app::Preferences& preferences, const app::TextSource& texts,
              platform::Runtime& runtime)
        : Screen(texts, runtime), UsesPreferences(preferences) {}

    // Canvas units between stacked texts, and one wheel notch of scrolling.
    static constexpr float kGap = 14;
    static constexpr float kWheelStep = 120;

    std::function<void()> action;
    bool isPlaying = false;

    void on_enable() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;
    void RefreshTexts() override;
    void OnClick(const std::string& btn) override;
    // Over the screens below: Esc closes, Home/End/PageUp/PageDown/arrows scroll; other keys
    // go no further.
    bool OnKey(const platform::KeyEvent& key) override;
    bool OnWheel(const platform::WheelEvent& wheel) override;
    bool OnDrag(const platform::DragEvent& drag) override;

    // The page's scroll (canvas units past the top) and its largest value.
    float scroll() const { return scroll_; }
    bool Landscape() const { return landscape_; }
    // The tutorial cubes in the order Scan, Manual, Solution (null before the first show).
    TutorialCube* Tutorial(int index) const;
    float maxScroll() const;
    void ScrollTo(float offset);

  private:
    void SetPlaying(const std::string& tutorial, bool playing);
    platform::VideoPlayer* Video(const std::string& name);
    // Stacks the texts and blocks top to bottom at their measured heights.
    void Relayout();
    float Measure(platform::Node& textNode) const;
    // Brings each tutorial on the screen to the time of its clock and draws it; pauses the
    // clocks of those scrolled away and goes on with them when they come back.
    void DrawTutorials();
    bool OnScreen(platform::Node& node) const;

    struct Shown {
        std::unique_ptr<TutorialCube> cube;
        bool waiting = false;  // paused because it is off the screen
        std::uint64_t drawnChanges = 0;
        bool drawn = false;
        glm::ivec2 drawnSize{0};
        bool drawnLetters = false;
    };
    std::array<Shown, 3> tutorials_;
    HoldCubeNote hold_;
    platform::RoutineHandle closing_;
    float scroll_ = 0;
    float contentHeight_ = 0;
    // The shortcuts box names keys and mouse, or a finger's gestures once the pointer is a touch.
    void ShowShortcutsFor(bool touch);
    bool landscape_ = false;
    bool touchShown_ = false;
    glm::ivec2 laidOutFor_{0};
};

std::unique_ptr<platform::Node> BuildPanelHelp(const app::ScreenHost& host);

}  // namespace ui
