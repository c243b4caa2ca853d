#pragma once
// Projection settings of a camera node (the node's transform places it).
#include <glm/vec4.hpp>

#include "platform/component.h"

namespace app {

class ViewCamera : public platform::Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in scene units
    glm::vec4 backgroundColor{0, 0, 0, 0};
};

}  // namespace app
