#pragma once
// The transition screen: a curtain that closes, runs the pending screen switches at its cue
// (while it covers the screen) and opens again. While a 4x4x4 solve waits for its tables it
// also shows how far their preparation has come.
#include <functional>
#include <memory>
#include <vector>

#include "app/launcher/panels.h"
#include "ui/screen.h"

namespace ui {

class PanelLoading : public app::IPanelLoading, public Screen {
  public:
    static constexpr float kCueTime = 0.25f;
    static constexpr float kLength = 0.5f;

    // Keeps `onLoaded` and plays "AnimTransition"; its cue runs every action kept since the
    // last cue, in order, so a second Load before the cue loses nothing.
    void Load(std::function<void()> onLoaded) override;
    void start() override;

    // The waiting note: shown with a text, hidden with an empty one.
    void SetWaitNote(const std::string& note);
    bool Waiting() const;

  private:
    void OnEvent(const std::string& clip, const std::string& event);
    std::vector<std::function<void()>> onLoaded_;
};

std::unique_ptr<platform::Node> BuildPanelLoading(const app::ScreenHost& host);

}  // namespace ui
