/*
 * Turns a scene node towards a target over several frames, then runs a callback. RotateAction
 * passes a weak handle to the node and the settings to RotateStep, and the launcher's routines
 * call the resulting step once a frame.
 */
#include "app/launcher/helper.h"

#include <memory>

#include "app/launcher/game_launcher.h"
#include "platform/rotation.h"

namespace app {

platform::RoutineStep RotateStep(platform::NodeRef tr, float speed, glm::quat qatTo,
                                 std::function<void()> action, float duration) {
    struct Progress {
        bool started = false;
        float t = 0;
        glm::quat q0{1, 0, 0, 0};
    };
    // The step's captures are read-only, so its changing progress sits behind a shared pointer.
    auto p = std::make_shared<Progress>();
    return [=](float delta) {
        platform::Node* node = tr.get();
        if (!node) return platform::Step::Done;
        if (!p->started) {
            p->started = true;
            p->q0 = node->local_rotation();
        }
        // The limit is compared with t, not with elapsed time. With speed 2, duration 1 and frames
        // of 0.25, t becomes 0.5, 1.0 and 1.5, and the fourth call finishes.
        if (p->t <= duration) {
            p->t += delta * speed;
            node->set_local_rotation(platform::nlerp(p->q0, qatTo, p->t));
            return platform::Step::Continue;
        }
        node->set_local_rotation(qatTo);
        if (action) action();
        return platform::Step::Done;
    };
}

platform::RoutineHandle Helper::RotateAction(GameLauncher& launcher, platform::Node& tr,
                                             float speed, const glm::quat& qatTo,
                                             std::function<void()> action, float duration) {
    return launcher.StartRoutine(RotateStep(tr.ref(), speed, qatTo, std::move(action), duration));
}

}  // namespace app
