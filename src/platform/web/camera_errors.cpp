/*
 * Sorts the browser's camera failure names into error kinds and gives each cause a short code and
 * a sentence. camera_cause_of handles one name itself and switches on the result of
 * camera_error_from_dom for the others; the two public text functions each return one half of its
 * pair. Names must match exactly, and an unknown one counts as a camera that would not open.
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
    if (name == "Ended") return CameraError::ReadFailed;
    return CameraError::OpenFailed;
}

namespace {

// Both pointers are to string literals, so camera_problem may return one after the struct is gone.
struct CameraCause {
    const char* problem;
    const char* message;
};

CameraCause camera_cause_of(const std::string& name) {
    // Tested before the switch because camera_error_from_dom does not know this name and would
    // make it OpenFailed, and so "busy".
    if (name == "NoMediaDevices")
        return {"insecure", "this page cannot use a camera: open it over https or from localhost"};
    switch (camera_error_from_dom(name)) {
        case CameraError::Permission:
            return {"refused",
                    "the browser refused the camera: allow it in the site settings and try again"};
        case CameraError::NotFound:
            return {"none", "no camera found"};
        case CameraError::ReadFailed:
            return {"stopped", "the camera stopped delivering pictures"};
        default:
            return {"busy", "the camera could not be opened (is another app using it?)"};
    }
}

}  // namespace

std::string camera_error_message(const std::string& name) {
    return camera_cause_of(name).message;
}

const char* camera_problem(const std::string& name) {
    return camera_cause_of(name).problem;
}

}  // namespace platform::web
