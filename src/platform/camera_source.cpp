/*
 * Maps each CameraError to a fixed English text; the switch has no default, so a value outside the
 * enumerators, such as a cast integer, reaches the final return.
 */
#include "platform/camera_source.h"

namespace platform {

const char* to_string(CameraError error) {
    switch (error) {
        case CameraError::None:
            return "none";
        case CameraError::NotFound:
            return "camera not found";
        case CameraError::OpenFailed:
            return "camera could not be opened";
        case CameraError::ReadFailed:
            return "camera stopped delivering frames";
        case CameraError::Permission:
            return "camera permission refused";
    }
    return "unknown camera error";
}

}  // namespace platform
