/*
 * Ties each screen id to the function that builds its panel and assembles the launcher with them,
 * at once or one step per call. Cube templates and sprites are registered while the build object
 * is being constructed, the scene is then built by repeated BuildNext calls, and a last call adds
 * input, tooltips and cube letters. BuildAppWithScreens loops over the same steps, so both ways
 * end in the same scene.
 */
#include "ui/app_screens.h"

#include "platform/rect_transform.h"
#include "ui/cube_letters.h"
#include "ui/input_router.h"
#include "ui/panel_end_message.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_help.h"
#include "ui/panel_loading.h"
#include "ui/panel_main.h"
#include "ui/panel_manual.h"
#include "ui/panel_settings.h"
#include "ui/panel_solve.h"
#include "ui/panel_solve_detail.h"
#include "ui/panel_video.h"
#include "ui/sprites.h"
#include "ui/tooltips.h"
#include "view/cube_template.h"

namespace ui {

app::AppSceneOptions ScreenOptions() {
    app::AppSceneOptions options;
    options.screens = {
        {app::ScreenId::Video, BuildPanelVideo},
        {app::ScreenId::Main, BuildPanelMain},
        {app::ScreenId::Solve, BuildPanelSolve},
        {app::ScreenId::Error, BuildPanelError},
        {app::ScreenId::Settings, BuildPanelSettings},
        {app::ScreenId::Manual, BuildPanelManual},
        {app::ScreenId::Help, BuildPanelHelp},
        {app::ScreenId::Logo, BuildPanelLogo},
        {app::ScreenId::ErrorPro, BuildPanelErrorPro},
        {app::ScreenId::Loading, BuildPanelLoading},
        {app::ScreenId::SolveDetail, BuildPanelSolveDetail},
    };
    return options;
}

namespace {

// Called from the initialiser of scene_, so the templates and sprites are registered before the
// scene build is constructed. The options pass through unchanged.
app::AppSceneOptions Registered(platform::Runtime& runtime, app::AppSceneOptions options) {
    view::RegisterCubeTemplates(runtime);
    RegisterSprites(runtime.resources());
    return options;
}

// Runs after the scene is done because it looks up a built screen. Without a Logo screen, or
// without a canvas on it, the cube letters are left out.
void FinishApp(platform::Runtime& runtime, app::GameLauncher& launcher) {
    InstallInputRouter(runtime, launcher.screens(), launcher.session(), launcher.node().ref());
    launcher.SetTouchTurnsView(false);  // the router turns the view by drags
    InstallTooltips(runtime);
    if (platform::Node* screen = launcher.screens().ScreenNode(app::ScreenId::Logo))
        if (platform::Canvas* canvas = platform::canvas_of(*screen))
            InstallCubeLetters(runtime, launcher.session(), launcher.preferences(), canvas->node(),
                               launcher.node().ref());
}

}  // namespace

AppWithScreensBuild::AppWithScreensBuild(platform::Runtime& runtime, app::AppSceneOptions options)
    : runtime_(runtime), scene_(runtime, Registered(runtime, std::move(options))) {}

void AppWithScreensBuild::BuildNext() {
    if (done_) return;
    // The call that completes the scene returns here, so Done() turns true only on the call after
    // it.
    if (!scene_.Done()) return scene_.BuildNext();
    FinishApp(runtime_, scene_.launcher());
    done_ = true;
}

app::GameLauncher& BuildAppWithScreens(platform::Runtime& runtime, app::AppSceneOptions options) {
    AppWithScreensBuild build(runtime, std::move(options));
    while (!build.Done()) build.BuildNext();
    // The reference outlives the local build object, so the launcher must not be owned by it.
    return build.launcher();
}

}  // namespace ui
