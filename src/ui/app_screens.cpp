#include "ui/app_screens.h"

#include "platform/rect_transform.h"
#include "ui/cube_letters.h"
#include "ui/input_router.h"
#include "ui/panel_error.h"
#include "ui/panel_error_pro.h"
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
namespace {

// The parts of the app a screen is handed.
enum Uses : unsigned {
    kNothing = 0,
    kScreens = 1,
    kFlow = 2,
    kServices = 4,
    kTexts = 8,
    kRuntime = 16,
    kAll = 31,
};

// `build`, handed only the parts in `uses`; a screen reaching for another part fails loudly.
app::AppSceneOptions::Builder Handing(
    unsigned uses, std::unique_ptr<platform::Node> (*build)(const app::ScreenHost&)) {
    return [uses, build](const app::ScreenHost& host) {
        app::ScreenHost narrow;
        if (uses & kScreens) narrow.screens = host.screens;
        if (uses & kFlow) narrow.flow = host.flow;
        if (uses & kServices) narrow.services = host.services;
        if (uses & kTexts) narrow.texts = host.texts;
        if (uses & kRuntime) narrow.runtime = host.runtime;
        return build(narrow);
    };
}

}  // namespace

app::AppSceneOptions ScreenOptions() {
    app::AppSceneOptions options;
    options.screens = {
        {app::ScreenId::Video, Handing(kScreens | kFlow | kTexts | kRuntime, BuildPanelVideo)},
        {app::ScreenId::Main, Handing(kAll, BuildPanelMain)},
        {app::ScreenId::Solve, Handing(kAll, BuildPanelSolve)},
        {app::ScreenId::Error, Handing(kTexts | kRuntime, BuildPanelError)},
        {app::ScreenId::Settings, Handing(kAll, BuildPanelSettings)},
        {app::ScreenId::Manual, Handing(kAll, BuildPanelManual)},
        {app::ScreenId::Help, Handing(kFlow | kTexts | kRuntime, BuildPanelHelp)},
        {app::ScreenId::Logo, Handing(kNothing, BuildPanelLogo)},
        {app::ScreenId::ErrorPro,
         Handing(kFlow | kServices | kTexts | kRuntime, BuildPanelErrorPro)},
        {app::ScreenId::Loading, Handing(kNothing, BuildPanelLoading)},
        {app::ScreenId::SolveDetail, Handing(kScreens | kFlow | kRuntime, BuildPanelSolveDetail)},
    };
    return options;
}

app::GameLauncher& BuildAppWithScreens(platform::Runtime& runtime, app::AppSceneOptions options) {
    view::RegisterCubeTemplates(runtime.scene());
    RegisterSprites(runtime.resources());
    app::GameLauncher& launcher = app::BuildAppScene(runtime, options);
    InstallInputRouter(runtime, launcher, launcher, launcher.node().ref());
    launcher.touchTurnsView = false;  // the router turns the view by drags
    InstallTooltips(runtime);
    if (platform::Node* screen = launcher.ScreenNode(app::ScreenId::Logo))
        if (platform::Canvas* canvas = platform::canvas_of(*screen))
            InstallCubeLetters(runtime, launcher, canvas->node(), launcher.node().ref());
    return launcher;
}

}  // namespace ui
