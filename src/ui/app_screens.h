#pragma once
// The app's scene with its real screens: every screen's builder, the cube view templates and
// the sprites, on a runtime.
#include "app/launcher/app_scene.h"
#include "app/launcher/game_launcher.h"
#include "platform/runtime.h"

namespace ui {

// Builders of all eleven screens by name.
app::AppSceneOptions ScreenOptions();

// Registers the cube views and sprites on the runtime and builds the scene with the screens.
app::GameLauncher& BuildAppWithScreens(platform::Runtime& runtime,
                                       app::AppSceneOptions options = ScreenOptions());

// BuildAppWithScreens in steps (one screen each, then the input and tooltips), for a caller
// that spreads the work over frames. No frame may run before Done().
class AppWithScreensBuild {
  public:
    AppWithScreensBuild(platform::Runtime& runtime, app::AppSceneOptions options);
    bool Done() const { return done_; }
    void BuildNext();
    app::GameLauncher& launcher() { return scene_.launcher(); }

  private:
    platform::Runtime& runtime_;
    app::AppSceneBuild scene_;
    bool done_ = false;
};

}  // namespace ui
