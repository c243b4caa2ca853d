#pragma once
// Colouring a cube by hand: the manual placement of the cameras, the blank cube view of an
// order and the turn to the next face.
namespace platform {
class Node;
}

namespace app {

class FaceEntry;
class ScreenSwitch;
class ViewPlacement;

class ManualEntry {
  public:
    ManualEntry(FaceEntry& faces, ViewPlacement& views, ScreenSwitch& screens)
        : faces_(faces), views_(views), screens_(screens) {}

    void ManualCamera(bool manual, int order);
    // A blank cube view of `order` to colour.
    void BuildCubeManual(int order);
    // The camera that draws the screens (the manual screen aims its taps through it).
    platform::Node* ScreenCamera() const;
    // The cube view has turned to the next face.
    void RotateSucceedManual();

  private:
    FaceEntry& faces_;
    ViewPlacement& views_;
    ScreenSwitch& screens_;
};

}  // namespace app
