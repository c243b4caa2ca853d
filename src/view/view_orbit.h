#pragma once
// Turning and zooming a cube view by hand: a drag orbits it about its own centre, the wheel
// scales it, and a reset puts back the placement it had before the hand took over. When
// the app places the view anew (another screen, the end-of-solution spin), that placement
// becomes the one a reset returns to.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/node.h"

namespace view {

class ViewOrbit {
  public:
    // Degrees of turn per pixel of drag.
    static constexpr float kDegreesPerPixel = 0.4f;
    // Scale change per wheel notch, and the bounds relative to the placed scale.
    static constexpr float kZoomStep = 1.1f;
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 2.5f;

    // A drag of `delta` screen pixels (y up): right turns about the vertical axis, up about
    // the horizontal one.
    void Orbit(platform::Node& view, glm::vec2 delta);
    // Wheel notches (positive: larger).
    void Zoom(platform::Node& view, float notches);
    // Back to the placement before the hand took over; false when there was nothing to undo.
    bool Reset(platform::Node& view);
    float zoom() const { return zoom_; }

  private:
    // Takes the view's present placement as the home one when the app moved it since.
    void Adopt(platform::Node& view);
    void Remember(const platform::Node& view);

    bool held_ = false;  // home_ and last_ describe a placement
    const platform::Node* node_ = nullptr;
    glm::quat homeRotation_{1, 0, 0, 0};
    glm::vec3 homeScale_{1};
    glm::quat lastRotation_{1, 0, 0, 0};
    glm::vec3 lastScale_{1};
    float zoom_ = 1;
};

}  // namespace view
