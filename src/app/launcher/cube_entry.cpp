// The launcher's side of face entry: building the cube view of a size and starting the scan
// and manual roads on it.
#include "app/launcher/app_types.h"
#include "app/launcher/game_launcher.h"
#include "app/launcher/i_solver.h"
#include "app/launcher/panels.h"
#include "app/launcher/usage.h"
#include "base/log.h"

namespace app {

void GameLauncher::BuildCubeView(int mode) {
    // The running turn has to end before the view it moves is destroyed.
    StopRotate();
    if (platform::Node* old = solverViewer.get()) runtime_.scene().destroy(*old);
    solverViewer = {};
    const std::string* name = mode == 2   ? &solver2x2x2
                              : mode == 3 ? &solver3x3x3
                              : mode == 4 ? &solver4x4x4
                                          : nullptr;
    platform::Node* anchor = views_.Anchor(mode);
    // Reset ahead of the checks below, so a build that fails also puts entry back at face 0.
    solveRoad.recognitionFace = 0;
    solveRoad.recognitionFaceLast = 0;
    if (!name || !anchor) {
        base::log(base::LogLevel::Error, "Core",
                  "BuildCubeView: no cube of size " + std::to_string(mode));
        return;
    }
    if (!runtime_.scene().has_template(*name)) {
        base::log(base::LogLevel::Error, "Core",
                  "BuildCubeView: the cube view template " + *name + " is missing");
        return;
    }
    platform::Node& view = runtime_.scene().instantiate(*name, runtime_.scene().root());
    AddChild(view, *anchor);
    if (mode == 4) InitTableData();
    view.set_active(true);
    solverViewer = view.ref();
    if (ISolver* s = solver()) {
        s->ClearAllFaces();
        s->ResetRotation();
        s->DoStart(1.0f);
    }
}

// Start of the scan road once the size is known. The view is built and the solve data started with
// coloured centres before the change to Recognition, so that state finds both in place.
void GameLauncher::BuildCubeSucceed(int mode) {
    ReportUsage("scan_cube_found", std::to_string(mode));
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) {
        main->OnScanSucceed();
        main->OnBuildCubeSucceed(mode);
    }
    BuildCubeView(mode);
    solveRoad.InitSolveData(true);
    ChangeState(EState::Recognition);
}

// Starts entry over for the cube on show. Without a view the size is 0, for which BuildCubeView
// logs an error and builds nothing.
void GameLauncher::ResetCubeEntry() {
    ISolver* s = solver();
    // Read now, because BuildCubeView destroys the view that knows its size.
    const int mode = s ? s->mode() : 0;
    if (auto* main = FindScreen<IPanelMain>(ScreenId::Main)) main->OnBuildCubeReset(mode);
    BuildCubeView(mode);
    solveRoad.InitSolveData(true);
    ChangeState(EState::Recognition);
}

// Start of the manual road: the faces begin blank instead of coloured by their centres, and no
// state change is made here.
void GameLauncher::BuildCubeManual(int mode) {
    BuildCubeView(mode);
    solveRoad.InitSolveData(false);
}

void GameLauncher::RecogPreview(cube::Cubface face) {
    solveRoad.RecogPreview(std::move(face));
}

void GameLauncher::ClearCurrentFace(cube::Cubface face) {
    // Checked because the index is cast to a face name below, and only 0 to 5 name a face.
    if (solveRoad.recognitionFace < 0 || solveRoad.recognitionFace > 5) return;
    // Overwrites the name the caller passed, so only the current face can be cleared.
    face.faceName = static_cast<cube::EFaceName>(solveRoad.recognitionFace);
    if (ISolver* s = solver()) s->ClearFace(face);
}

}  // namespace app
