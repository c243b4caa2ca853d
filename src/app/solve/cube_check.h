#pragma once
// The check the whole-cube colour resolution uses on the scan road and in `scan-cube`: the
// pieces can exist, and a 3x3x3 is one its engine accepts (twists, flips and parity).
#include "vision/resolve/cube_resolver.h"

namespace app {

vision::resolve::CubeCheck SolvableCubeCheck(int size);

}  // namespace app
