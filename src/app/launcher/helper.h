#pragma once
// Small shared services of the flow: delayed actions and the timed rotation of a scene node,
// run as routines on the launcher, plus the palettes and the local date.
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/util/local_time.h"
#include "app/util/palette.h"
#include "platform/node.h"
#include "platform/routines.h"

namespace app {

// The timed rotation: from the node's orientation when it starts towards `qatTo`; t grows by
// frame time x `speed` each frame, the node follows the normalised interpolation at t (clamped
// to 0..1) while t <= `duration`; after that it is set to `qatTo` exactly and `action` runs.
// Ends without `action` when the node is destroyed.
platform::RoutineStep RotateStep(platform::NodeRef tr, float speed, glm::quat qatTo,
                                 std::function<void()> action, float duration);

struct Helper {
    // Started on the launcher (they die with it).
    static platform::RoutineHandle DelayAction(float delay, std::function<void()> action);
    static platform::RoutineHandle RotateAction(platform::Node& tr, float speed,
                                                const glm::quat& qatTo,
                                                std::function<void()> action, float duration);

    static glm::vec4 GetColor(const std::string& c) { return app::GetColor(c); }
    static glm::vec4 GetColor2(const std::string& c) { return app::GetColor2(c); }
    static std::string LocalTimeString() { return app::LocalTimeString(); }
};

}  // namespace app
