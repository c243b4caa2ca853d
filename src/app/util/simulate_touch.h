#pragma once
// Turns the raw touches of each frame into drag and click events. Only a single touch is
// processed; records of finger ids are kept for the whole run.
#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input.h"

namespace app {

using platform::Touch;
using platform::TouchPhase;

struct TouchInfo {
    Touch touch;
    glm::vec2 lastPos{0.0f};
    glm::vec2 dragOffset{0.0f};  // travel since the touch began
    bool isOnUI = false;
};

class SimulateTouch {
  public:
    using MoveCallback = std::function<void(glm::vec2)>;
    using ClickCallback = std::function<void()>;
    // The touches of the current frame.
    using TouchSource = std::function<std::vector<Touch>()>;

    static constexpr float moveThreshold = 1.0f;

    SimulateTouch(MoveCallback onTouchMoveStart, MoveCallback onTouchMove,
                  MoveCallback onTouchMoveEnd, ClickCallback onTouchClick, TouchSource source);

    void Update(float fTick);

    bool touchEnabled = false;
    std::map<int, TouchInfo> touchDict;

  private:
    void Process(TouchInfo& info);

    MoveCallback onTouchMoveStart_;
    MoveCallback onTouchMove_;
    MoveCallback onTouchMoveEnd_;
    ClickCallback onTouchClick_;
    TouchSource source_;
};

}  // namespace app
