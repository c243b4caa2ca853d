#pragma once
// The camera chosen in the menu, kept in the settings store and used by the next start that
// names no camera of its own: the demo camera or one of the video devices found. A device
// that is gone by then is passed over.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace ui {

inline constexpr const char* kCameraKey = "Camera";

// The choices in menu order: "" (the camera the app was started with), "demo", then the
// video devices in `devices` (/dev by default) in number order.
std::vector<std::string> CameraOptions(const std::filesystem::path& devices = "/dev");

// The stored choice when it is one of `options`, else "".
std::string StoredCamera(const platform::SettingsStore& settings,
                         const std::vector<std::string>& options);
// Stores the choice after the stored one among `options` (round to ""); returns it.
std::string ChooseNextCamera(platform::SettingsStore& settings,
                             const std::vector<std::string>& options);

}  // namespace ui
