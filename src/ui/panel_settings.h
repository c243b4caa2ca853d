#pragma once
// The menu: scan or colour by hand, share, rate, help, contact, privacy policy, terms of use,
// and the switch of the correction of misread colours.
#include <functional>
#include <memory>

#include "ui/screen.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct SettingsButton {
    static constexpr const char* kClose = "Button_Close";
    static constexpr const char* kContact = "Button_Contact";
    static constexpr const char* kHelp = "Button_Help";
    static constexpr const char* kManual = "Button_Manual";
    static constexpr const char* kPrivacy = "Button_Privacy";
    static constexpr const char* kReview = "Button_Review";
    static constexpr const char* kScan = "Button_Scan";
    static constexpr const char* kShare = "Button_Share";
    static constexpr const char* kTerm = "Button_Term";
};

class PanelSettings : public platform::Component, public Screen {
  public:
    static constexpr const char* colorFormat = "<color=\"black\">{0}</color>";
    static constexpr const char* kVersion = "V4.1.0";
    static constexpr float kCloseDelay = 0.35f;
    static constexpr const char* kResolveToggle = "Toggle_Resolve";

    std::function<void()> action;
    bool closed = false;

    void on_enable() override;
    void on_disable() override;
    void OnClick(const std::string& btn) override;
    // Over the screens below: Esc and F1 as on every screen, other keys go no further.
    bool OnKey(const platform::KeyEvent& key) override {
        Screen::OnKey(key);
        return true;
    }
    void OnToggleValue(platform::Toggle& tog) override;
    void Close();

    void Bind(platform::Node& root) { BindClicks(root); }
    void RegisterText(platform::Node& node, int id) { TextId(node, id); }

  private:
    platform::RoutineHandle closing_;
};

std::unique_ptr<platform::Node> BuildPanelSettings(const app::ScreenHost& host);

}  // namespace ui
