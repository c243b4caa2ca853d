/*
 * Implements make_window_backend() for builds without a window: calling it throws
 * std::runtime_error.
 */
#include <stdexcept>

#include "platform/window_backend.h"

namespace platform {

std::unique_ptr<Backend> make_window_backend(const WindowRequest&) {
    throw std::runtime_error("this build has no window backend; use --headless");
}

}  // namespace platform
