#pragma once
// Starts a routine owned by the launcher's node: it ends with the launcher.
#include <functional>

#include "platform/routines.h"

namespace app {

using RoutineStarter = std::function<platform::RoutineHandle(platform::RoutineStep)>;

}  // namespace app
