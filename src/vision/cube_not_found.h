#pragma once
// The failure of one frame's face analysis; the message says which step gave up.
#include "cube/exceptions.h"

namespace vision {

using cube::CubeNotFound;

}  // namespace vision
