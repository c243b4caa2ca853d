/*
 * Feeds one table of browser exception names to both camera lookups, so the error code and the
 * message text for a name are checked side by side and a mismatch prints the name.
 */
#include "platform/web/camera_errors.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(CameraErrors, DomExceptionNamesBecomeCameraErrorsWithAMessage) {
    struct Case {
        const char* name;
        CameraError error;
        const char* says;
    };
    const Case cases[] = {
        {"NotAllowedError", CameraError::Permission, "refused"},
        {"SecurityError", CameraError::Permission, "refused"},
        {"PermissionDeniedError", CameraError::Permission, "refused"},
        {"NotFoundError", CameraError::NotFound, "no camera"},
        {"OverconstrainedError", CameraError::NotFound, "no camera"},
        {"DevicesNotFoundError", CameraError::NotFound, "no camera"},
        {"NotReadableError", CameraError::OpenFailed, "could not be opened"},
        {"AbortError", CameraError::OpenFailed, "could not be opened"},
        {"NoMediaDevices", CameraError::OpenFailed, "https"},
        {"Ended", CameraError::ReadFailed, "stopped"},
        {"", CameraError::OpenFailed, "could not be opened"},
        {"SomethingNew", CameraError::OpenFailed, "could not be opened"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera_error_from_dom(c.name), c.error) << c.name;
        // Only a fragment is matched, so the rest of the wording may change. The text carries more
        // than the code: NoMediaDevices and AbortError both give OpenFailed, but the first must
        // mention https.
        EXPECT_NE(camera_error_message(c.name).find(c.says), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace platform::web
