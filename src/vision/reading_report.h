#pragma once
// A face reading as `cubewise scan` prints it: one line, or one line of JSON with the detail.
#include <string>

#include "vision/face_reader.h"

namespace vision {

// "3 UURFDLBBU", or "0 " and the advice for the user.
std::string reading_line(const FaceReading& reading);

std::string reading_json(const FaceReading& reading, const std::string& file);

}  // namespace vision
