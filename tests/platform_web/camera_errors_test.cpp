/*
 * Runs a table of browser exception names through camera_error_from_dom, camera_error_message and
 * camera_problem, so that the error code, the message and the cause given for one name are checked
 * side by side.
 */
#include "platform/web/camera_errors.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(CameraErrors, DomExceptionNamesBecomeCameraErrorsWithAMessageAndTheirCause) {
    struct Case {
        const char* name;
        CameraError error;
        // Only a fragment the message must contain, so its wording may change around it; cause is
        // compared whole.
        const char* says;
        std::string cause;  // what the page explains
    };
    // The error code does not settle the cause: NoMediaDevices and AbortError both give
    // OpenFailed, yet one is "insecure" and the other "busy". An unknown name such as SomethingNew
    // must fall back to OpenFailed.
    const Case cases[] = {
        {"NotAllowedError", CameraError::Permission, "refused", "refused"},
        {"SecurityError", CameraError::Permission, "refused", "refused"},
        {"PermissionDeniedError", CameraError::Permission, "refused", "refused"},
        {"NotFoundError", CameraError::NotFound, "no camera", "none"},
        {"OverconstrainedError", CameraError::NotFound, "no camera", "none"},
        {"DevicesNotFoundError", CameraError::NotFound, "no camera", "none"},
        {"NotReadableError", CameraError::OpenFailed, "could not be opened", "busy"},
        {"AbortError", CameraError::OpenFailed, "could not be opened", "busy"},
        {"NoMediaDevices", CameraError::OpenFailed, "https", "insecure"},
        {"Ended", CameraError::ReadFailed, "stopped", "stopped"},
        {"", CameraError::OpenFailed, "could not be opened", "busy"},
        {"SomethingNew", CameraError::OpenFailed, "could not be opened", "busy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera_error_from_dom(c.name), c.error) << c.name;
        EXPECT_NE(camera_error_message(c.name).find(c.says), std::string::npos) << c.name;
        EXPECT_EQ(camera_problem(c.name), c.cause) << c.name;
    }
}

}  // namespace
}  // namespace platform::web
