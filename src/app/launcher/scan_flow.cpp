/*
 * Runs the scan from camera start to the turn between faces. The camera source reports back
 * through the event handlers, which update the flags in CameraPreview and tell the main screen.
 * Finding a cube builds its view, starts entry and requests Recognition, and each finished turn
 * requests it again while faces remain. BindCamera has to come before InitCamera, which otherwise
 * finds no source and reports an error.
 */
#include "app/launcher/scan_flow.h"

#include <opencv2/core.hpp>

#include "app/core/log_mgr.h"
#include "app/launcher/camera_preview.h"
#include "app/launcher/face_entry.h"
#include "app/launcher/panels.h"
#include "app/launcher/screen_switch.h"
#include "app/launcher/usage.h"
#include "app/launcher/view_placement.h"
#include "platform/runtime.h"

namespace app {
namespace {

constexpr const char* kScanLogTag = "Core";
constexpr float kPermissionWait = 30.0f;

}  // namespace

void ScanFlow::ChangeState(EState state, const StateParams& params) {
    p_.faces.ChangeState(state, params);
}

void ScanFlow::Log(const std::string& message) {
    if (LogMgr* logger = p_.logger()) logger->Log(ELogType::Debug, kScanLogTag, message);
}

// ---- camera ----

void ScanFlow::InitCamera() {
    CameraPreview& camera = p_.camera;
    // Remembered until the camera starts or fails, so that the handler for either outcome reports
    // the answer to the request once. It is refreshed even when the camera is already initialised.
    camera.requestCameraPermission = !camera.PermissionGranted();
    if (camera.requestCameraPermission) ReportUsage("camera_permission_request");
    if (camera.cameraInitialized) return;
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main)) main->InitCamera();
    // Set before the camera is started, because the error handler clears it. Setting it afterwards
    // would overwrite a failure reported during the call and block the next attempt.
    camera.cameraInitialized = true;
    if (platform::Node* image = cameraImage.get()) image->set_active(true);
    if (!camera.webCamTextureToMatHelper) {
        OnEventErrorOccurred(platform::CameraError::NotFound);
        return;
    }
    camera.webCamTextureToMatHelper->play();
}

void ScanFlow::BindCamera() {
    CameraPreview& camera = p_.camera;
    camera.webCamTextureToMatHelper = p_.runtime.camera();
    if (camera.webCamTextureToMatHelper)
        camera.webCamTextureToMatHelper->set_events(
            {[this] { OnEventInitialized(); }, [this] { OnEventDisposed(); },
             [this](platform::CameraError e) { OnEventErrorOccurred(e); }});
}

void ScanFlow::CameraChanged() {
    // With the flag still set, InitCamera would return early and the new source would never be
    // played.
    p_.camera.cameraInitialized = false;
    p_.camera.cameraTexture.release();
    BindCamera();
    InitCamera();
}

void ScanFlow::InitCameraAysnc() {
    // A repeated call replaces the earlier wait, so two waits cannot both end in InitCamera.
    cameraWaitRoutine_.stop();
    cameraWaitRoutine_ =
        p_.start(platform::wait_until([this] { return p_.camera.PermissionGranted(); },
                                      kPermissionWait, [this] { InitCamera(); }));
}

void ScanFlow::OnEventInitialized() {
    CameraPreview& camera = p_.camera;
    camera.CreateTexture();
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main)) main->OnInitCamera(true);
    if (camera.requestCameraPermission) {
        camera.requestCameraPermission = false;
        ReportUsage("camera_permission_granted");
    }
    if (LogMgr* logger = p_.logger()) {
        // The conditional yields a temporary cv::Mat, which the reference keeps alive to the end
        // of this block. Without a source it is empty and the log shows 0 by 0.
        const cv::Mat& frame =
            camera.webCamTextureToMatHelper ? camera.webCamTextureToMatHelper->frame() : cv::Mat();
        logger->Logf(ELogType::Debug, kScanLogTag, "Event: OnEventInitialized w:{0} h:{1}",
                     frame.cols, frame.rows);
    }
}

void ScanFlow::OnEventDisposed() {
    Log("Event: OnEventDisposed");
}

void ScanFlow::OnEventErrorOccurred(platform::CameraError errorCode) {
    if (LogMgr* logger = p_.logger())
        logger->Logf(ELogType::Debug, kScanLogTag, "Event: OnEventErrorOccurred - {0}",
                     platform::to_string(errorCode));
    CameraPreview& camera = p_.camera;
    // Lets a later InitCamera try again instead of returning early.
    camera.cameraInitialized = false;
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main))
        main->OnInitCamera(false, errorCode);
    if (camera.requestCameraPermission) {
        camera.requestCameraPermission = false;
        ReportUsage("camera_permission_refused");
    }
}

// ---- the scan screen ----

void ScanFlow::EnterMain() {
    // A turn still running would end in RotateSucceed and request Recognition over the new
    // scan, on faces emptied here.
    p_.faces.StopRotate();
    p_.setTouch(false);
    p_.views.ScanCamera();
    p_.faces.ForgetFaces();
    // There may be no cube view yet, in which case there is nothing to hide or clear.
    if (platform::Node* view = p_.faces.CubeViewNode()) {
        view->set_active(false);
        p_.faces.ClearView();
    }
    ChangeState(EState::Idle);
}

void ScanFlow::ResumeMain() {
    // As in EnterMain, an old turn must not finish and request Recognition over the Idle state set
    // below.
    p_.faces.StopRotate();
    p_.setTouch(false);
    p_.views.ManualCamera(false, 0);
    p_.faces.UntwistView();
    p_.faces.ColourView();
    ChangeState(EState::Idle);
    InitCamera();
}

void ScanFlow::ExitMain() {
    p_.camera.Release();
    // The last picture is not left behind the next screens.
    if (platform::Node* image = cameraImage.get()) image->set_active(false);
    p_.setTouch(false);
}

// ---- the cube found, the next face ----

void ScanFlow::BuildCubeSucceed(int order) {
    ReportUsage("scan_cube_found", std::to_string(order));
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main)) {
        main->OnScanSucceed();
        main->OnBuildCubeSucceed(order);
    }
    p_.faces.BuildCubeView(order);
    p_.faces.StartEntry(true);
    // Requested last, once the view and the entry are in place for recognition to work on.
    ChangeState(EState::Recognition);
}

void ScanFlow::ResetCubeEntry() {
    // Read before the view is rebuilt, since the order comes from the present view.
    const int order = p_.faces.ViewOrder();
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main))
        main->OnBuildCubeReset(order);
    p_.faces.BuildCubeView(order);
    p_.faces.StartEntry(true);
    ChangeState(EState::Recognition);
}

void ScanFlow::RotateSucceed() {
    if (auto* main = p_.screens.FindScreen<IPanelMain>(ScreenId::Main)) main->OnRotateSucceed();
    // The index is read after the screen has been told, so a change made there counts. Index 5
    // still requests Recognition; 6 leaves the state alone.
    if (p_.faces.Road().recognitionFace <= 5) ChangeState(EState::Recognition);
}

void ScanFlow::UndoResolution() {
    p_.faces.UndoResolution();
}

}  // namespace app
