#pragma once
// The end-of-solution message: two texts and a close button over the playback screen.
#include <memory>

#include "ui/landscape_layout.h"
#include "ui/screen.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct EndMessageButton {
    static constexpr const char* kClose = SharedButton::kClose;
};

class PanelError : public platform::Component, public Screen {
  public:
    PanelError(const app::TextSource& texts, platform::Runtime& runtime) : Screen(texts, runtime) {}

    // Wide windows: over the playback's column, beside the solved cube.
    LandscapeLayout layout;

    void start() override { FillTexts(); }
    void update(const platform::FrameTime& time) override;
    void Show(bool active);
    void OnClick(const std::string& btn) override;
    // A message beside the playback, not over it: Esc closes it, the playback keys go on.
    bool PassesOn(const platform::KeyEvent&) const override { return true; }
};

std::unique_ptr<platform::Node> BuildPanelError(const app::ScreenHost& host);

}  // namespace ui
