#pragma once
// What the launcher calls on the screens. A screen is a scene node known by name; the
// component implementing one of these interfaces sits on that node.
#include <functional>

#include "platform/camera_source.h"
#include "platform/component.h"

namespace app {

class IPanelMain : public platform::Component {
  public:
    virtual void InitCamera() = 0;
    // The camera started (`ok`) or failed with `error`.
    virtual void OnInitCamera(bool ok,
                              platform::CameraError error = platform::CameraError::None) = 0;
    virtual void OnScanSucceed() = 0;
    virtual void OnBuildCubeSucceed(int order) = 0;
    virtual void OnBuildCubeReset(int order) = 0;
    virtual void OnRecogSucceed() = 0;
    virtual void OnRotateSucceed() = 0;
};

class IPanelManual : public platform::Component {
  public:
    virtual void OnRotateSucceed() = 0;
};

// The transition screen: plays its animation and runs `onLoaded` at the animation's cue.
class IPanelLoading : public platform::Component {
  public:
    virtual void Load(std::function<void()> onLoaded) = 0;
};

}  // namespace app
