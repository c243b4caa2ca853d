#pragma once
// The timed rotation of a scene node, run as a routine (the cube view's turn between faces).
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "platform/node.h"
#include "platform/routines.h"

namespace app {

// The timed rotation: from the node's orientation when it starts towards `qatTo`; t grows by
// frame time x `speed` each frame, the node follows the normalised interpolation at t (clamped
// to 0..1) while t <= `duration`; after that it is set to `qatTo` exactly and `action` runs.
// Ends without `action` when the node is destroyed.
platform::RoutineStep RotateStep(platform::NodeRef tr, float speed, glm::quat qatTo,
                                 std::function<void()> action, float duration);

class GameLauncher;

struct Helper {
    // Starts RotateStep on `launcher` (the routine dies with it).
    static platform::RoutineHandle RotateAction(GameLauncher& launcher, platform::Node& tr,
                                                float speed, const glm::quat& qatTo,
                                                std::function<void()> action, float duration);
};

}  // namespace app
