#pragma once
// The launcher's view of an on-screen cube: its order and its colouring.
#include "cube/face_record.h"
#include "platform/component.h"

namespace app {

class ICubeView : public platform::Component {
  public:
    virtual int order() const = 0;
    // Colours the cube view with a face / shows the face without colours.
    virtual void DoColor(const cube::Cubface& face) = 0;
    virtual void ClearFace(const cube::Cubface& face) = 0;
    virtual void ClearAllFaces() = 0;
    virtual void ResetRotation() = 0;
    // Starts the view's layer-rotation engine with this quarter-turn time in seconds.
    virtual void DoStart(float /*rotateTime*/) {}
};

}  // namespace app
