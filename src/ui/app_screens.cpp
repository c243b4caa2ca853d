#include "ui/app_screens.h"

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
#include "view/cube_template.h"

namespace ui {

app::AppSceneOptions ScreenOptions() {
    app::AppSceneOptions options;
    options.screens = {
        {"PanelVideo", BuildPanelVideo},
        {"PanelMain", BuildPanelMain},
        {"PanelSolve", BuildPanelSolve},
        {"PanelError", BuildPanelError},
        {"PanelSettings", BuildPanelSettings},
        {"PanelManual", BuildPanelManual},
        {"PanelHelp", BuildPanelHelp},
        {"PanelLogo", BuildPanelLogo},
        {"PanelErrorPro", BuildPanelErrorPro},
        {"PanelLoading", BuildPanelLoading},
        {"PanelSolveDetail", BuildPanelSolveDetail},
    };
    return options;
}

app::GameLauncher& BuildAppWithScreens(platform::Runtime& runtime, app::AppSceneOptions options) {
    view::RegisterCubeTemplates(runtime.scene());
    RegisterSprites(runtime.resources());
    return app::BuildAppScene(runtime, options);
}

}  // namespace ui
