#pragma once
// The browser's camera failures (the names of getUserMedia's DOMExceptions, and "NoMediaDevices"
// for a page without navigator.mediaDevices, e.g. one not served over https or localhost) as
// camera errors, with a sentence the app can show.
#include <string>

#include "platform/camera_source.h"

namespace platform::web {

CameraError camera_error_from_dom(const std::string& name);
std::string camera_error_message(const std::string& name);
// The cause the page explains to the user, each with its own way on: "insecure" (the page
// may not use cameras), "refused" (permission), "none" (no camera), "busy" (it would not
// open), "stopped" (it stopped delivering).
const char* camera_problem(const std::string& name);

}  // namespace platform::web
