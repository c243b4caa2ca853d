#pragma once
// The scan road: the scan camera and its events, entering and leaving the scan screen, the
// cube found and the turn to the next face, the scan's hint and the face check's colour.
#include <functional>
#include <optional>
#include <string>

#include "app/core/fsm_state.h"
#include "app/launcher/app_types.h"
#include "app/launcher/routine_starter.h"
#include "app/text_ids.h"
#include "platform/camera_source.h"
#include "platform/node.h"

namespace platform {
class Runtime;
}

namespace app {

class CameraPreview;
class FaceEntry;
class LogMgr;
class ScreenSwitch;
class ViewPlacement;

class ScanFlow {
  public:
    // What the scan road works with; the launcher owns each.
    struct Parts {
        FaceEntry& faces;
        CameraPreview& camera;
        ViewPlacement& views;
        ScreenSwitch& screens;
        platform::Runtime& runtime;
        RoutineStarter start;
        std::function<void(bool)> setTouch;  // the one-finger drag turns the cube view
        std::function<LogMgr*()> logger;     // the debug log, null while there is none
    };
    explicit ScanFlow(Parts parts) : p_(std::move(parts)) {}

    void ChangeState(EState state, const StateParams& params = {});

    // The picture node that shows the camera preview.
    void SetCameraImage(platform::Node& image) { cameraImage = image.ref(); }
    platform::Node* CameraImage() const { return cameraImage.get(); }

    // Takes the runtime's camera source as the scan camera and listens to its events.
    void BindCamera();
    void InitCamera();
    // InitCamera once the camera permission is granted (waits a while).
    void InitCameraAysnc();
    // Takes the runtime's current camera source as the scan camera and starts it (after the
    // source was replaced while the app runs).
    void CameraChanged();

    void EnterMain();
    void ExitMain();
    // Back to scanning with the faces kept: the scan placement, the cube view coloured with
    // every entered face, recognition paused, the camera started again.
    void ResumeMain();

    // The scan found a cube of `order`: the cube view is built and recognition starts.
    void BuildCubeSucceed(int order);
    // The scan starts again on a cube of the same order.
    void ResetCubeEntry();
    // The cube view has turned to the next face.
    void RotateSucceed();
    // Puts the letters as read back where colour resolution changed them.
    void UndoResolution();

    // The colour letter chosen on the scan screen's face-check palette.
    std::string& ShadeColor() { return shadeColor_; }
    // While the scan finds no face for a while: the text saying what to change.
    std::optional<TextId> ScanProblemText() const { return scanProblemText_; }
    // With that text, the letter of the face's centre seen (a face read already or not the one
    // asked for on a 3x3x3), else 0.
    char ScanProblemCentre() const { return scanProblemCentre_; }
    void SetScanProblem(std::optional<TextId> text, char centre = 0) {
        scanProblemText_ = text;
        scanProblemCentre_ = centre;
    }
    // The Canny threshold the scan learned (0 before).
    float Canny() const { return canny_; }
    void SetCanny(float value) { canny_ = value; }

  private:
    void OnEventInitialized();
    void OnEventDisposed();
    void OnEventErrorOccurred(platform::CameraError errorCode);
    void Log(const std::string& message);

    Parts p_;
    platform::NodeRef cameraImage;
    platform::RoutineHandle cameraWaitRoutine_;
    std::string shadeColor_ = "F";
    std::optional<TextId> scanProblemText_;
    char scanProblemCentre_ = 0;
    float canny_ = 0;
};

}  // namespace app
