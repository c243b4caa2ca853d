/*
 * Maps a browser error name to a CameraError, then that class to a sentence for the user. Names
 * that are not listed count as OpenFailed, so a new browser error still gets a message.
 */
#include "platform/web/camera_errors.h"

namespace platform::web {
namespace {

bool is_one_of(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

CameraError camera_error_from_dom(const std::string& name) {
    if (is_one_of(name, {"NotAllowedError", "SecurityError", "PermissionDeniedError"}))
        return CameraError::Permission;
    if (is_one_of(name, {"NotFoundError", "DevicesNotFoundError", "OverconstrainedError",
                         "ConstraintNotSatisfiedError"}))
        return CameraError::NotFound;
    // Compared before the fallback, as a camera that stops has its own message.
    if (name == "Ended") return CameraError::ReadFailed;
    return CameraError::OpenFailed;
}

std::string camera_error_message(const std::string& name) {
    // Tested by name, because camera_error_from_dom would turn it into OpenFailed and the hint
    // about https would be lost.
    if (name == "NoMediaDevices")
        return "this page cannot use a camera: open it over https or from localhost";
    switch (camera_error_from_dom(name)) {
        case CameraError::Permission:
            return "the browser refused the camera: allow it in the site settings and try again";
        case CameraError::NotFound:
            return "no camera found";
        case CameraError::ReadFailed:
            return "the camera stopped delivering pictures";
        default:
            return "the camera could not be opened (is another app using it?)";
    }
}

}  // namespace platform::web
