/*
 * Turns polled touches into drag and click callbacks. Update stores each touch under its finger id
 * and passes it to Process only when it is the sole one, and the distance gathered in dragOffset
 * then separates a drag from a click.
 */
#include "app/util/simulate_touch.h"

#include <glm/geometric.hpp>

namespace app {

SimulateTouch::SimulateTouch(MoveCallback onTouchMoveStart, MoveCallback onTouchMove,
                             MoveCallback onTouchMoveEnd, ClickCallback onTouchClick,
                             TouchSource source)
    : onTouchMoveStart_(std::move(onTouchMoveStart)),
      onTouchMove_(std::move(onTouchMove)),
      onTouchMoveEnd_(std::move(onTouchMoveEnd)),
      onTouchClick_(std::move(onTouchClick)),
      source_(std::move(source)) {}

void SimulateTouch::Update(float /*fTick*/) {
    if (!touchEnabled || !source_) return;
    const std::vector<Touch> touches = source_();
    TouchInfo* single = nullptr;
    for (const Touch& touch : touches) {
        TouchInfo& info = touchDict[touch.finger_id];  // a new record starts zeroed
        info.touch = touch;
        single = &info;
    }
    // With two or more fingers down, the records are updated but no callback runs.
    if (touches.size() == 1) Process(*single);
}

void SimulateTouch::Process(TouchInfo& info) {
    const glm::vec2 delta = info.touch.delta_position;
    switch (info.touch.phase) {
        case TouchPhase::Began:
            if (info.isOnUI) break;
            info.dragOffset = glm::vec2(0.0f);
            if (onTouchMoveStart_) onTouchMoveStart_(glm::vec2(0.0f));
            break;
        case TouchPhase::Moved:
            info.dragOffset += delta;
            // Reports the latest step, not the total. With a threshold of 10, two steps of 6 in
            // one direction give a single call with 6.
            if (glm::length(info.dragOffset) >= moveThreshold && onTouchMove_) onTouchMove_(delta);
            break;
        case TouchPhase::Ended:
            if (info.isOnUI) break;
            if (onTouchMoveEnd_) onTouchMoveEnd_(delta);
            // A click also gets the move end call, which comes first.
            if (glm::length(info.dragOffset) < moveThreshold && onTouchClick_) onTouchClick_();
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

}  // namespace app
