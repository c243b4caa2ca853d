#pragma once
// The logo screen shown at launch and the welcome screen with its start button.
#include <memory>

#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct VideoButton {
    static constexpr const char* kStart = SharedButton::kStart;
};

class PanelLogo : public platform::Component {};

class PanelVideo : public platform::Component,
                   public Screen,
                   private UsesScreens,
                   private UsesScan {
  public:
    PanelVideo(app::ScreenSwitch& screens, app::ScanFlow& scan, const app::TextSource& texts,
               platform::Runtime& runtime)
        : Screen(texts, runtime), UsesScreens(screens), UsesScan(scan) {}

    static constexpr float kCameraDelay = 0.3f;
    // Wide windows: the mark on the stage, the texts and the start button in the column.
    LandscapeLayout layout;

    void on_enable() override;
    void update(const platform::FrameTime& time) override;
    void OnClick(const std::string& btn) override;
};

std::unique_ptr<platform::Node> BuildPanelLogo(const app::ScreenHost& host);
std::unique_ptr<platform::Node> BuildPanelVideo(const app::ScreenHost& host);

}  // namespace ui
