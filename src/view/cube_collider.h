#pragma once
// UCubeCollider: when a tap is released on a sticker of its object, places the on-screen
// marker `tr` over that sticker and shows it.
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/node.h"

namespace platform {
class Input;
class Scene;
}  // namespace platform

namespace view {

class UCubeCollider : public platform::Component {
  public:
    platform::NodeRef tr;      // the marker: a rectangle of the user interface
    platform::NodeRef camera;  // not used: the main camera projects
    platform::NodeRef canvas;  // the rectangle the marker is placed in

    // The camera that projects; left empty, the scene's "Main Camera".
    platform::NodeRef mainCamera;
    // The scene taps are cast into and the pointer (the view's template sets them); without
    // them no tap is taken.
    platform::Scene* scene = nullptr;
    const platform::Input* input = nullptr;

    void update(const platform::FrameTime& time) override;

    // Moves the marker over `touched` (this object or one of its stickers) as the main
    // camera shows it on a screen of `screen` pixels; false when it cannot be placed.
    bool PlaceMarker(const platform::Node& touched, glm::ivec2 screen);

  private:
    platform::Node* MainCamera();
};

}  // namespace view
