#pragma once
// Builds the app's scene on a runtime: the launcher node, the cameras, the preview picture,
// the cube anchors and every screen (placeholders where no real screen is registered).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/launcher/screen_host.h"
#include "app/launcher/screen_id.h"
#include "platform/node.h"
#include "platform/runtime.h"

namespace app {

class GameLauncher;

struct AppSceneOptions {
    bool logEnable = true;
    std::vector<std::string> logTags = {"Core"};
    // Builders of real screens, handed the app's parts a screen may use; the others get
    // placeholders.
    using Builder = std::function<std::unique_ptr<platform::Node>(const ScreenHost&)>;
    std::map<ScreenId, Builder> screens;
    // What the screens may switch the camera to; null: they cannot.
    CameraChoice* cameras = nullptr;
};

// Creates the scene and returns the launcher (not started yet: it starts with the first frame).
GameLauncher& BuildAppScene(platform::Runtime& runtime, const AppSceneOptions& options = {});

// BuildAppScene in steps, for a caller that spreads the work over frames (the browser's):
// the constructor makes the launcher and the fixed nodes, each BuildNext one screen. No frame
// may run before Done().
class AppSceneBuild {
  public:
    AppSceneBuild(platform::Runtime& runtime, AppSceneOptions options);
    bool Done() const;
    void BuildNext();
    GameLauncher& launcher() { return launcher_; }

  private:
    AppSceneOptions options_;
    GameLauncher& launcher_;
    platform::Node& canvas_;
    ScreenHost host_;
    std::size_t next_ = 0;
};

}  // namespace app
