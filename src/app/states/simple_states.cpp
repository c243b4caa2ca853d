/*
 * Runs the entry actions of the Failed, Rotation and Solve states. Rotation looks up the target
 * for the launcher's recognitionFace, replaces the turn in progress and leaves it to the end
 * callback to tell the scan or the manual road.
 */
#include "app/states/simple_states.h"

#include "app/launcher/game_launcher.h"
#include "app/launcher/helper.h"
#include "base/log.h"
#include "platform/rotation.h"

namespace app {
namespace {

// Target orientation of the cube view for each face, Euler degrees (x, y, z).
glm::quat FaceOrientation(int face) {
    static const glm::vec3 kTargets[] = {
        {0, -70, 90}, {0, 20, 90}, {0, 110, 90}, {0, 110, 0}, {0, 200, 0}, {0, 290, 0},
    };
    // An index outside the table gives the identity rotation; glm takes w first.
    if (face < 0 || face > 5) return glm::quat(1, 0, 0, 0);
    return platform::euler(kTargets[face]);
}

}  // namespace

void StateFailed::Enter(AppFSM&, const app::StateParams& params) {
    if (params.error == EErrorCode::Camera) base::log(base::LogLevel::Debug, "error with camera");
}

void StateRotation::Enter(AppFSM& fsm, const app::StateParams& params) {
    GameLauncher& launcher = *fsm.owner();
    const bool ismain = params.turnFor == TurnFor::Scan;
    const glm::quat target = FaceOrientation(launcher.faces().Road().recognitionFace);
    // Stopped before the view is checked, so an earlier turn ends even when no new one can start.
    launcher.faces().StopRotate();
    platform::Node* view = launcher.faces().CubeViewNode();
    // On this path no end callback is set up, so neither road hears of a finished turn.
    if (!view) {
        base::log(base::LogLevel::Error, "Core", "Rotation: there is no cube view to turn");
        return;
    }
    GameLauncher* owner = &launcher;
    // The callback holds copies of the pointer and the flag, because it can run after Enter has
    // returned.
    launcher.faces().KeepRotate(Helper::RotateAction(
        launcher, *view, 0.5f, target,
        [owner, ismain] {
            if (ismain)
                owner->scan().RotateSucceed();
            else
                owner->manual().RotateSucceedManual();
        },
        1.0f));
}

void StateSolve::Enter(AppFSM& fsm, const app::StateParams&) {
    fsm.owner()->SetTouchEnabled(true);
}

}  // namespace app
