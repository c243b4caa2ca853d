#pragma once
// Where the scene cameras and the cube anchors stand for each kind of view: the manual view,
// the scan view and the solution view.
#include <glm/glm.hpp>

#include "platform/node.h"

namespace app {

class ViewPlacement {
  public:
    platform::NodeRef mainCamera;
    platform::NodeRef uiCamera;  // the camera that draws the screens
    platform::NodeRef dummy2x2x2, dummy3x3x3, dummy4x4x4;

    // The anchor of the cube view of `order` (2, 3 or 4), or null.
    platform::Node* Anchor(int order) const;
    void ManualCamera(bool manual, int order);
    // The scan placement: the main camera over the cube (field of view 65).
    void ScanCamera();
    // ManualCamera(false, 2), then the main camera tilted to 21 degrees with field of view 50.
    void SolutionCamera();

  private:
    void PlaceMainCamera(const glm::vec3& euler, const glm::vec3& position, float fov);
};

}  // namespace app
