#pragma once
// The app's small system services: the system settings page.
#include "platform/runtime.h"

namespace app {

class SystemSettingsPage {
  public:
    explicit SystemSettingsPage(platform::Runtime& runtime) : runtime_(runtime) {}

    void OpenAppSettings();

  private:
    platform::Runtime& runtime_;
};

}  // namespace app
