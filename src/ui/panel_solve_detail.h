#pragma once
// Every step of the solution at once, numbered, in a full-screen list.
#include <memory>
#include <vector>

#include "cube/face_record.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct SolveDetailButton {
    static constexpr const char* kClose = SharedButton::kClose;
};

class PanelSolveDetail : public platform::Component,
                         public Screen,
                         private UsesScreens,
                         private UsesSession,
                         private UsesPreferences {
  public:
    PanelSolveDetail(app::ScreenSwitch& screens, app::SolveSession& session,
                     const app::Preferences& preferences, const app::TextSource& texts,
                     platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesScreens(screens),
          UsesSession(session),
          UsesPreferences(preferences) {}

    std::vector<std::vector<cube::Cubface>> loopListData;

    void Show();
    void Hide();
    void OnClick(const std::string& btn) override;
    // Over the screens below: Esc and F1 as on every screen, other keys go no further.
    bool OnKey(const platform::KeyEvent& key) override {
        Screen::OnKey(key);
        return true;
    }

  private:
    platform::Node* GetObject(int index);
    void ReturnObject(platform::Node& cell);
    void ProvideData(platform::Node& cell, int index);
    std::vector<std::unique_ptr<platform::Node>> pool_;
};

std::unique_ptr<platform::Node> BuildPanelSolveDetail(const app::ScreenHost& host);

}  // namespace ui
