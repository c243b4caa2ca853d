#pragma once
// The window backend this program is linked with: platform_sdl, or platform_no_window in
// builds without one. The app asks here when it is not handed a backend of its own.
#include <memory>

#include "platform/backend.h"

namespace platform {

// Opens a window; throws std::runtime_error when none can be had (no display, no driver, or
// a build without a window backend).
std::unique_ptr<Backend> make_window_backend(const WindowRequest& request);

}  // namespace platform
