/*
 * Turns a source name into a camera and swaps it into the running app. Make records the name and
 * plain pointers to the camera it hands out, Follow ties these to a runtime and launcher, and Use
 * relies on both: it returns an error until Follow has been called.
 */
#include "ui/camera_switch.h"

#include <stdexcept>

#include "app/launcher/game_launcher.h"
#include "base/paths.h"
#include "platform/frame_readers.h"
#include "platform/runtime.h"
#include "view/photo_camera.h"

namespace ui {

// The records are reset before anything is made, so a null result or an exception leaves them
// without the former camera. Use saves them beforehand for that reason.
std::unique_ptr<platform::CameraSource> CameraSwitch::Make(const std::string& name) {
    faceCamera_ = nullptr;
    demoInUse_ = nullptr;
    made_ = name;
    if (name == "demo") {
        auto demo = std::make_unique<view::DemoCamera>(demo_);
        // The caller gets the ownership. These pointers are valid only while that camera lives.
        faceCamera_ = demoInUse_ = demo.get();
        return demo;
    }
    if (name.rfind("photos:", 0) == 0) {
        // The prefix is 7 characters long, so "photos:cube" opens the folder "cube".
        auto photos = std::make_unique<view::PhotoCamera>(name.substr(7), demo_.mode);
        faceCamera_ = photos.get();
        return photos;
    }
    std::string path = name;
    if (name == "auto") {
        const std::vector<std::string> devices = Devices();
        if (devices.empty()) return nullptr;
        path = devices.front();
    }
    if (path.empty()) return nullptr;
    std::string why;
    auto reader = platform::reader_for_path(path, &why);
    if (!reader) throw std::invalid_argument("camera " + path + ": " + why);
    return std::make_unique<platform::ReaderCamera>(std::move(reader), demo_.mode);
}

void CameraSwitch::Follow(platform::Runtime& runtime, app::GameLauncher& launcher) {
    runtime_ = &runtime;
    launcher_ = &launcher;
    started_ = made_;
    FollowFaces();
}

void CameraSwitch::FollowFaces() {
    if (!faceCamera_ || !launcher_) return;
    app::GameLauncher* launcher = launcher_;
    // The face is read anew at each call, so the launcher must outlive the camera's use of this
    // function.
    faceCamera_->follow([launcher] { return launcher->faces().Road().recognitionFace; });
}

std::vector<std::string> CameraSwitch::Devices() const {
    return platform::find_camera_devices();
}

std::string CameraSwitch::PhotosFolder() const {
    return (base::data_dir() / "photos").string();
}

std::string CameraSwitch::Use(const std::string& source) {
    view::FaceCamera* const face = faceCamera_;
    view::DemoCamera* const demo = demoInUse_;
    const std::string made = made_;
    std::unique_ptr<platform::CameraSource> camera;
    std::string why = "no camera";
    try {
        camera = Make(source.empty() ? started_ : source);
    } catch (const std::invalid_argument& e) {
        why = e.what();
    }
    // The new source is made before the old one is replaced, so on failure only the records need
    // restoring.
    if (!camera || !runtime_) {  // the camera in use stays
        faceCamera_ = face;
        demoInUse_ = demo;
        made_ = made;
        return why;
    }
    runtime_->set_camera(std::move(camera));
    FollowFaces();
    // Comes last, when the new camera is on the runtime and already follows the launcher's face.
    launcher_->scan().CameraChanged();
    return "";
}

}  // namespace ui
