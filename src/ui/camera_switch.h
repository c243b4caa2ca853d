#pragma once
// The camera sources a run can use, made from their names, and the switch between them while
// the app runs: "demo" (the demo cube), "photos:FOLDER" (six photos of one cube), "auto" (the
// first capture device present, if any), a capture device, a picture, a folder or a video.
#include <memory>
#include <string>
#include <vector>

#include "app/launcher/camera_choice.h"
#include "platform/reader_camera.h"
#include "view/demo_camera.h"

namespace app {
class GameLauncher;
}
namespace platform {
class Runtime;
}

namespace ui {

class CameraSwitch : public app::CameraChoice {
  public:
    // `demo`: the demo cube's settings, its reader mode also that of every other source.
    explicit CameraSwitch(view::DemoCameraOptions demo) : demo_(std::move(demo)) {}

    // The source named `name`; null for "" and for "auto" with no device present. Throws
    // std::invalid_argument for a source that cannot be made.
    std::unique_ptr<platform::CameraSource> Make(const std::string& name);
    // From now on the demo and photo cameras show the face the launcher asks for, and a switch
    // puts the new source on the runtime and restarts the launcher's camera.
    void Follow(platform::Runtime& runtime, app::GameLauncher& launcher);
    // The demo camera in use, or null.
    view::DemoCamera* demo() const { return demoInUse_; }

    std::vector<std::string> Devices() const override;
    std::string PhotosFolder() const override;
    // "" is the source the run started with (the first one Follow found in use).
    std::string Use(const std::string& source) override;

  private:
    void FollowFaces();

    view::DemoCameraOptions demo_;
    platform::Runtime* runtime_ = nullptr;
    app::GameLauncher* launcher_ = nullptr;
    view::FaceCamera* faceCamera_ = nullptr;  // the demo or photo camera in use
    view::DemoCamera* demoInUse_ = nullptr;
    std::string made_;     // the name of the source made last
    std::string started_;  // the name of the source in use when Follow was called
};

}  // namespace ui
