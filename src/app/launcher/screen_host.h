#pragma once
// What the screens may ask of the app, in narrow parts. A screen's builder is handed a
// ScreenHost and gives the screen the parts it takes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/fsm_state.h"
#include "app/launcher/app_types.h"
#include "app/launcher/screen_id.h"
#include "app/solve/solve_road.h"
#include "app/text_ids.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "vision/resolve/cube_resolver.h"

namespace platform {
class Runtime;
}

namespace app {

class CameraChoice;
class ISolver;
class Preferences;
class SolveSession;
class SolveRoad;
class SystemServices;
class TablePreparation;

// Showing, hiding and finding the screens, and the transition between them.
class ScreenSwitch {
  public:
    virtual ~ScreenSwitch() = default;
    virtual platform::Node* ScreenNode(ScreenId id) = 0;
    virtual platform::Node* ShowPanel(ScreenId id, bool active) = 0;
    virtual void LoadPanel(std::function<void()> action) = 0;

    // The screen component on that screen, or null.
    template <class T>
    T* FindScreen(ScreenId id) {
        platform::Node* node = ScreenNode(id);
        return node ? node->get_component<T>() : nullptr;
    }
};

// The localised texts.
class TextSource {
  public:
    virtual ~TextSource() = default;
    // The text of `id` in the system language; empty before start-up.
    virtual std::string Text(TextId id) const = 0;
};

// Face entry on the cube view, shared by the scan and the manual road: the faces being
// entered (the solve road), the state machine, the view's turn between faces and the solve.
class FaceEntry {
  public:
    virtual ~FaceEntry() = default;
    virtual void ChangeState(EState state, const StateParams& params = {}) = 0;
    virtual void StopRotate() = 0;
    virtual bool Rotating() const = 0;
    virtual void Solve(SolveOrigin origin, std::function<void(bool)> action) = 0;
    virtual SolveRoad& Road() = 0;
    virtual ISolver* solver() const = 0;
    virtual platform::Node* SolverView() const = 0;
    virtual TablePreparation& tablePreparation() = 0;
    // The background preparation of the 3x3x3 tables, when this build runs one; else null.
    virtual TablePreparation* classicPreparation() { return nullptr; }
};

// The scan road: the camera, entering and leaving the scan screen, the face check's colour.
class ScanFlow {
  public:
    virtual ~ScanFlow() = default;
    virtual void ChangeState(EState state, const StateParams& params = {}) = 0;
    virtual void EnterMain() = 0;
    virtual void ExitMain() = 0;
    // Back to scanning with the faces kept.
    virtual void ResumeMain() = 0;
    virtual void InitCamera() = 0;
    virtual void InitCameraAysnc() = 0;
    virtual void ResetCubeEntry() = 0;
    // Puts the letters as read back where colour resolution changed them.
    virtual void UndoResolution() = 0;
    // The colour letter chosen on the scan screen's face-check palette.
    virtual std::string& ShadeColor() = 0;
    // While the scan finds no face for a while: the text saying what to change.
    virtual std::optional<TextId> ScanProblemText() const = 0;
    // With that text, the letter of the face's centre seen (a face read already or not the one
    // asked for on a 3x3x3), else 0.
    virtual char ScanProblemCentre() const = 0;
};

// Colouring a cube by hand.
class ManualEntry {
  public:
    virtual ~ManualEntry() = default;
    virtual void ManualCamera(bool manual, int mode) = 0;
    virtual void BuildCubeManual(int mode) = 0;
    // The camera that draws the screens (the manual screen aims its taps through it).
    virtual platform::Node* ScreenCamera() const = 0;
};

// The arrow picture of a step button: "Atlas/All/img_nexton" when active, else "img_nextoff".
constexpr const char* StepArrowSprite(bool active) {
    return active ? "Atlas/All/img_nexton" : "Atlas/All/img_nextoff";
}

// Every part of the app, as the launcher hands it to the screens' builders; each builder
// passes its screen only the parts that screen takes.
struct ScreenHost {
    ScreenSwitch& screens;
    FaceEntry& faces;
    ScanFlow& scan;
    ManualEntry& manual;
    SolveSession& session;
    Preferences& preferences;
    SystemServices& services;
    const TextSource& texts;
    platform::Runtime& runtime;
    CameraChoice* cameras = nullptr;  // null where the camera cannot be changed
};

}  // namespace app
