#pragma once
// Face entry on the cube view, shared by the scan and the manual road: the cube view of an
// order, the faces being entered (the solve road, written only here), the view's turn between
// faces and the solve. Screens read the road and change it through the narrow operations below.
#include <functional>
#include <map>
#include <string>

#include "app/core/fsm_state.h"
#include "app/launcher/app_types.h"
#include "app/solve/solve_road.h"
#include "platform/node.h"
#include "platform/routines.h"

namespace platform {
class Runtime;
}

namespace app {

class ICubeView;
class TablePreparation;
class TableSetup;
class ViewPlacement;

// The choices that change how the road solves (Preferences applies the stored ones).
struct SolveChoices {
    bool resolveColors = true;
    bool shorterSolutions = false;
    bool optimalSolutions = false;
};

class FaceEntry {
  public:
    using StateChange = std::function<void(EState, const StateParams&)>;

    FaceEntry(platform::Runtime& runtime, ViewPlacement& views, TableSetup& tables,
              StateChange changeState);

    // Forwards to the state machine (takes effect at the next frame).
    void ChangeState(EState state, const StateParams& params = {}) { changeState_(state, params); }

    // ---- the cube view ----
    // Builds the cube view of `order` (2, 3 or 4) at its anchor, empty and untwisted; logs and
    // leaves no view for another order or a missing template.
    void BuildCubeView(int order);
    // Takes `view` as the cube view (tests stand one in).
    void UseSolverView(platform::Node* view) {
        solverViewer = view ? view->ref() : platform::NodeRef{};
    }
    platform::Node* CubeViewNode() const { return solverViewer.get(); }
    // The cube view's colouring component, or null.
    ICubeView* cubeView() const;
    // Colours the cube view with every entered face.
    void ColourView();
    // The cube view untwisted and emptied of colours.
    void ClearView();
    // The cube view turned back to its start orientation.
    void UntwistView();
    // The order of the cube view, 0 while there is none.
    int ViewOrder() const;

    // ---- the view's turn between faces ----
    void StopRotate() { rotateRoutine_.stop(); }
    bool Rotating() const { return rotateRoutine_.running(); }
    // Keeps the handle of the cube view's running turn (state Rotation) for StopRotate.
    void KeepRotate(platform::RoutineHandle turn) { rotateRoutine_ = std::move(turn); }

    // ---- the faces ----
    const SolveRoad& Road() const { return road_; }
    // The road to write, for a test that stages one (faces read, a solution found) without the
    // scan or the solve; the app itself writes the road only through the operations here.
    SolveRoad& TestRoad() { return road_; }
    // What the road calls outside itself (the launcher wires these).
    SolveRoad::Hooks& RoadHooks() { return road_.hooks(); }
    void SetSolveChoices(const SolveChoices& choices);
    // The face entered for `name`, or null.
    const cube::Cubface* EnteredFace(cube::EFaceName name) const;
    const std::map<cube::EFaceName, cube::Cubface>& EnteredFaces() const { return road_.solveData; }
    // Starts entering six faces: coloured by their centres (`byCentres`) or blank.
    void StartEntry(bool byCentres) { road_.InitSolveData(byCentres); }
    // Forgets every entered face.
    void ForgetFaces() { road_.solveData.clear(); }
    // Makes face `face` (0..5) the current face; other values are ignored.
    void SetCurrentFace(int face);
    void RecogPreview(cube::Cubface face);
    // Shows the current face without colours on the cube view.
    void ClearCurrentFace(cube::Cubface face);
    void RecogSucceed() { road_.RecogSucceed(); }
    // The check grid's corrections, by grid position; the face is accepted.
    void CorrectFace(const std::map<int, std::string>& colorDict) { road_.ChangeColor(colorDict); }
    // Empties the current face's stickers.
    void ClearFaceColours() { road_.ClearColor(); }
    // The face is to be scanned again.
    void RescanFace(int face) { road_.RescanFace(face); }
    // Colours the sticker at a solve input index; false outside the faces.
    bool SetInputSticker(int inputIndex, const std::string& color) {
        return road_.SetInputSticker(inputIndex, color);
    }
    // Puts the letters as read back where colour resolution changed them.
    void UndoResolution() { road_.UndoResolution(); }

    // ---- the solve ----
    void Solve(SolveOrigin origin, std::function<void(bool)> action) {
        road_.Solve(origin, std::move(action));
    }
    // Finishes a solve whose outcome was found elsewhere (the optimal search).
    void FinishSolve(SolveOrigin origin, cube::SolveResult outcome,
                     std::function<void(bool)> action, bool optimal) {
        road_.FinishSolve(origin, std::move(outcome), std::move(action), optimal);
    }
    TablePreparation& tablePreparation();
    // The background preparation of the 3x3x3 tables, when this build runs one; else null.
    TablePreparation* classicPreparation();

  private:
    // Puts `child` under `parent`, keeping the child's local placement.
    static void AddChild(platform::Node& child, platform::Node& parent);

    platform::Runtime& runtime_;
    ViewPlacement& views_;
    TableSetup& tables_;
    StateChange changeState_;
    SolveRoad road_;
    platform::NodeRef solverViewer;
    platform::RoutineHandle rotateRoutine_;
};

}  // namespace app
