#pragma once
// The menu: scan or colour by hand, help, the page about the program (its version, privacy
// and licence, shown inside the app), the switch of the correction of misread colours and
// the ones of shorter solutions and of colour letters.
#include <functional>
#include <memory>

#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct SettingsButton {
    static constexpr const char* kAbout = "Button_About";
    static constexpr const char* kLanguage = "Button_Language";  // the next language
    // The next camera: kept for the next start, and switched to at once over the scan screen.
    static constexpr const char* kCamera = "Button_CameraChoice";
    static constexpr const char* kAboutClose = "Button_AboutClose";
    static constexpr const char* kClose = SharedButton::kClose;
    static constexpr const char* kHelp = SharedButton::kHelp;
    static constexpr const char* kManual = "Button_Manual";
    static constexpr const char* kScan = "Button_Scan";
};

class PanelSettings : public platform::Component,
                      public Screen,
                      private UsesScreens,
                      private EditsPreferences,
                      private UsesCameras {
  public:
    PanelSettings(app::ScreenSwitch& screens, app::Preferences& preferences,
                  app::CameraChoice* cameras, const app::TextSource& texts,
                  platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesScreens(screens),
          EditsPreferences(preferences),
          UsesCameras(cameras) {}

    static constexpr const char* colorFormat = "<color=\"black\">{0}</color>";
    static constexpr float kCloseDelay = 0.35f;
    static constexpr const char* kResolveToggle = "Toggle_Resolve";
    static constexpr const char* kShorterToggle = "Toggle_Shorter";
    // "Optimal (slow)": a 3x3x3 gets a shortest solution (ui/solve_request.h).
    static constexpr const char* kOptimalToggle = "Toggle_Optimal";
    static constexpr const char* kLettersToggle = "Toggle_ColourLetters";

    std::function<void()> action;
    // Wide windows: the about page in two columns (the menu is a drawer on the left in any
    // window, and the rest of the window closes it).
    LandscapeLayout layout;
    bool closed = false;

    void on_enable() override;
    void RefreshTexts() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;
    void OnClick(const std::string& btn) override;
    // Over the screens below: Esc closes the about page or the menu, F1 opens the help;
    // other keys go no further.
    bool OnKey(const platform::KeyEvent& key) override;
    bool AboutShown() const;
    void OnToggleValue(platform::Toggle& tog) override;
    void Close();
    // A switch's look follows its value: it reads differently on and off.
    static void ShowSwitch(platform::Toggle& tog);
    static constexpr glm::vec4 kSwitchOff{0.86f, 0.86f, 0.86f, 1};

  private:
    // The camera chosen in the menu, switched to while the scan screen is under the menu; ""
    // is the camera the run started with.
    void SwitchCamera(const std::string& choice);
    platform::RoutineHandle closing_;
};

std::unique_ptr<platform::Node> BuildPanelSettings(const app::ScreenHost& host);

}  // namespace ui
