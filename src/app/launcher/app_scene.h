#pragma once
// Builds the app's scene on a runtime: the launcher node, the cameras, the preview picture,
// the cube anchors and every screen (placeholders where no real screen is registered).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/runtime.h"

namespace app {

class GameLauncher;

struct AppSceneOptions {
    bool logEnable = true;
    std::vector<std::string> logTags = {"Core"};
    // Builders of real screens by name; the others get placeholders.
    std::map<std::string, std::function<std::unique_ptr<platform::Node>()>> screens;
};

// Screens of the scene: the seven GetPanel knows and the ones the launcher holds directly.
const std::vector<std::string>& SceneScreenNames();

// Creates the scene and returns the launcher (not started yet: it starts with the first frame).
GameLauncher& BuildAppScene(platform::Runtime& runtime, const AppSceneOptions& options = {});

}  // namespace app
