#pragma once
// Follows the screens as a person would: starts at the welcome screen, presses next (and
// solve) on the scan screen whenever it is enabled, then plays the solution to the end on the
// playback screen. A failed solve or a road that does not end in time is a failure.
#include <functional>
#include <string>
#include <vector>

#include "app/launcher/screen_id.h"
#include "platform/component.h"

namespace app {
class GameLauncher;
}

namespace ui {

struct AutopilotResult {
    bool finished = false;  // the playback reached its end
    std::string failure;    // why the road stopped, empty when it did not
    int size = 0;
    std::vector<std::string> solution;
    bool viewSolved = false;  // the cube view shows a solved cube at the end
    int frames = 0;
    bool done() const { return finished || !failure.empty(); }
};

class Autopilot : public platform::Component {
  public:
    explicit Autopilot(app::GameLauncher& launcher) : launcher_(launcher) {}

    // Frames the road may take (30 per second of app time).
    int maxFrames = 30 * 60 * 10;
    // Asked before next (or solve) is pressed on the scan screen with the face being entered;
    // false holds the press back for this frame (a test correcting a face first).
    std::function<bool(int face)> beforeNext;
    // Called once each time the playback screen shows its notice of changed stickers (a test
    // may look at it or answer it); a notice still shown afterwards is dismissed with OK.
    std::function<void()> onNotice;
    AutopilotResult result;

    void update(const platform::FrameTime& time) override;

  private:
    void Fail(const std::string& why);
    void Finish();
    platform::Node* ScreenNode(app::ScreenId id) const;
    bool Shown(app::ScreenId id) const;
    bool Click(app::ScreenId id, const char* button);
    app::GameLauncher& launcher_;
    bool playPressed_ = false;
    bool startPressed_ = false;
    bool noticeSeen_ = false;
};

}  // namespace ui
