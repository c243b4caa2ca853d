#pragma once
// The app's parts a screen may use beyond its texts and runtime, one base class each. A
// screen derives from the parts it uses and takes them in its constructor, so a screen that
// reaches for a part it was not built with does not compile.
#include "app/launcher/camera_choice.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/system_services.h"

namespace ui {

class UsesScreens {
  protected:
    explicit UsesScreens(app::ScreenSwitch& screens) : screens_(screens) {}
    app::ScreenSwitch& screens() const { return screens_; }
    // The screen component on that screen, or null.
    template <class T>
    T* FindScreen(app::ScreenId id) const {
        return screens_.FindScreen<T>(id);
    }

  private:
    app::ScreenSwitch& screens_;
};

class UsesFlow {
  protected:
    explicit UsesFlow(app::AppFlow& flow) : flow_(flow) {}
    app::AppFlow& flow() const { return flow_; }

  private:
    app::AppFlow& flow_;
};

class UsesServices {
  protected:
    explicit UsesServices(app::SystemServices& services) : services_(services) {}
    app::SystemServices& services() const { return services_; }

  private:
    app::SystemServices& services_;
};

// The camera choice is optional: null where the camera cannot be changed.
class UsesCameras {
  protected:
    explicit UsesCameras(app::CameraChoice* cameras) : cameras_(cameras) {}
    app::CameraChoice* cameras() const { return cameras_; }

  private:
    app::CameraChoice* cameras_;
};

}  // namespace ui
