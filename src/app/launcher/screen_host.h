#pragma once
// What the screens may ask of the app, in narrow parts. A screen's builder is handed a
// ScreenHost and gives the screen the parts it takes.
#include <functional>
#include <string>
#include <vector>

#include "app/core/fsm_state.h"
#include "app/launcher/app_types.h"
#include "app/launcher/screen_id.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "vision/resolve/cube_resolver.h"

namespace platform {
class Runtime;
}

namespace app {

class CameraChoice;
class ISolver;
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
    virtual std::string Text(int id) const = 0;
};

// The flow of face entry, scanning and the solve, as the screens drive it.
class AppFlow {
  public:
    virtual ~AppFlow() = default;
    virtual void ChangeState(EState state, const StateParams& paramList = {}) = 0;
    virtual void EnterMain() = 0;
    virtual void ExitMain() = 0;
    virtual void ResumeMain() = 0;
    virtual void InitCamera() = 0;
    virtual void InitCameraAysnc() = 0;
    virtual void ManualCamera(bool manual, int mode) = 0;
    virtual void StopRotate() = 0;
    virtual bool Rotating() const = 0;
    virtual void BuildCubeManual(int mode) = 0;
    virtual void BuildBuildCubeReset() = 0;
    virtual void Solve(const std::string& panelName, std::function<void(bool)> action) = 0;

    virtual SolveRoad& Road() = 0;
    virtual ISolver* solver() const = 0;
    virtual platform::Node* SolverView() const = 0;
    // The camera that draws the screens (the manual screen aims its taps through it).
    virtual platform::Node* ScreenCamera() const = 0;
    // The colour letter chosen on the scan screen's face-check palette.
    virtual std::string& ShadeColor() = 0;
    // Stickers the latest solve changed, until the playback screen takes them.
    virtual std::vector<vision::resolve::StickerChange> TakeResolveNotice() = 0;
    virtual void SetResolveColors(bool on) = 0;
    virtual bool ResolveColors() const = 0;
    // While the scan finds no face for a while: the text id saying what to change, else 0.
    virtual int ScanProblemText() const = 0;
    // With that text, the letter of the face's centre seen (a face read already or not the one
    // asked for on a 3x3x3), else 0.
    virtual char ScanProblemCentre() const = 0;
    virtual void SetShorterSolutions(bool on) = 0;
    virtual bool ShorterSolutions() const = 0;
    // "Colour letters": every sticker carries the letter of its colour, in a palette kept
    // apart for colour-blind eyes.
    virtual void SetColourLetters(bool on) = 0;
    virtual bool ColourLetters() const = 0;
    virtual TablePreparation& tablePreparation() = 0;
    // The background preparation of the 3x3x3 tables, when this build runs one; else null.
    virtual TablePreparation* classicPreparation() { return nullptr; }
};

// The arrow picture of a step button: "Atlas/All/img_nexton" when active, else "img_nextoff".
constexpr const char* StepArrowSprite(bool active) {
    return active ? "Atlas/All/img_nexton" : "Atlas/All/img_nextoff";
}

// Every part of the app, as the launcher hands it to the screens' builders; each builder
// passes its screen only the parts that screen takes.
struct ScreenHost {
    ScreenSwitch& screens;
    AppFlow& flow;
    SystemServices& services;
    const TextSource& texts;
    platform::Runtime& runtime;
    CameraChoice* cameras = nullptr;  // null where the camera cannot be changed
};

}  // namespace app
