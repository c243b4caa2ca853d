#pragma once
// The layer-rotation engine of a cube view: takes move strings from `queue` one at a time,
// turns the layers a move names about their pivots in an animated routine, and afterwards
// updates `cube` (which cubelet sits in which slot) so that the next move picks the right
// cubelets. The size classes (rotate_layers_sizes.h) say which layers exist.
//
// Routines run on the scheduler owned by the view's node: destroying the view mid-turn ends
// its turns, and nothing touches the destroyed cubelets afterwards.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cube/types.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "view/layer.h"

namespace view {

class RotateLayers : public platform::Component {
  public:
    RotateLayers() = default;

    // Scene values, set by the view's template.
    std::vector<platform::NodeRef> cubeOriginal;  // cubelets in slot order
    std::vector<platform::NodeRef> cube;          // entry i: the cubelet now in slot i
    platform::NodeRef rubiksCube;                 // the root the cubelets hang on between turns
    platform::NodeRef uLayer, dLayer, fLayer, bLayer, lLayer, rLayer, mLayer, eLayer, sLayer,
        uwLayer, dwLayer, fwLayer, bwLayer, lwLayer, rwLayer;
    float cubeletSize = 1;  // distance between neighbouring cubelets, scene units

    std::function<void()> rotateEnd;  // called by each turn's routine when it ends
    float rotateTime = 1;             // seconds per quarter turn at speed 1
    bool isRotating = false;
    std::deque<std::string> queue;

    float newUAngle = 0, oldUAngle = 0, newDAngle = 0, oldDAngle = 0, newFAngle = 0, oldFAngle = 0,
          newBAngle = 0, oldBAngle = 0, newLAngle = 0, oldLAngle = 0, newRAngle = 0, oldRAngle = 0,
          newMAngle = 0, oldMAngle = 0, newEAngle = 0, oldEAngle = 0, newSAngle = 0, oldSAngle = 0,
          newUwAngle = 0, oldUwAngle = 0, newDwAngle = 0, oldDwAngle = 0, newFwAngle = 0,
          oldFwAngle = 0, newBwAngle = 0, oldBwAngle = 0, newLwAngle = 0, oldLwAngle = 0,
          newRwAngle = 0, oldRwAngle = 0;

    // Development aid: typed keys become moves. Off by default, since a typed move puts the
    // view out of step with a playback's step list.
    bool keyboardShortcuts = false;

    // Where the engine runs (the view's template sets them): without a scheduler no layer
    // turns, without input no typed key is read, without a speed it is 1.
    platform::Scheduler* scheduler = nullptr;
    platform::Input* input = nullptr;
    std::function<float()> solveSpeed;

    void DoStart(float rotateTime);
    // The cubelet in a goes to b, b's to c, c's to d, d's to a.
    void Swap(int a, int b, int c, int d);
    void Swap(int a, int b);

    void update(const platform::FrameTime& time) override;

    // Size and layers.
    virtual cube::EModeType GetModeType() const = 0;
    int Size() const;
    virtual bool HasLayer(Layer layer) const = 0;

    virtual void U(int) {}
    virtual void SwapU(int) {}
    virtual void D(int) {}
    virtual void SwapD(int) {}
    virtual void F(int) {}
    virtual void SwapF(int) {}
    virtual void B(int) {}
    virtual void SwapB(int) {}
    virtual void L(int) {}
    virtual void SwapL(int) {}
    virtual void R(int) {}
    virtual void SwapR(int) {}
    virtual void M(int) {}
    virtual void SwapM(int) {}
    virtual void E(int) {}
    virtual void SwapE(int) {}
    virtual void S(int) {}
    virtual void SwapS(int) {}
    virtual void Uw(int) {}
    virtual void SwapUw(int) {}
    virtual void Dw(int) {}
    virtual void SwapDw(int) {}
    virtual void Fw(int) {}
    virtual void SwapFw(int) {}
    virtual void Bw(int) {}
    virtual void SwapBw(int) {}
    virtual void Lw(int) {}
    virtual void SwapLw(int) {}
    virtual void Rw(int) {}
    virtual void SwapRw(int) {}

    // Fields by layer.
    platform::NodeRef& pivot(Layer layer);
    float& newAngle(Layer layer);
    float& oldAngle(Layer layer);

  protected:
    // The layer operation every size uses: attach, advance the angle, start the routine.
    void TurnLayer(Layer layer, int rotation);
    // The bookkeeping of a finished turn (a wide layer: its outer layer, then its ring).
    void SwapLayer(Layer layer, int rotation);

  private:
    struct Part {
        Layer layer;
        platform::NodeRef pivot;
        std::vector<platform::NodeRef> cubelets;
        glm::quat start, target, exact;
    };

    void StartMove(const std::string& move);
    void CallLayer(Layer layer, int rotation);
    void CallSwap(Layer layer, int rotation);
    platform::RoutineStep TurnRoutine(Layer layer, int rotation, std::vector<Part> parts);
    void FinishTurn(Layer layer, int rotation, std::vector<Part>& parts);
    void Reattach(platform::Node& cubelet);
    float Speed() const;
    platform::Scheduler* Routines() const;

    int activeTurns_ = 0;
    using Cycles = std::vector<std::vector<int>>;
    std::vector<std::array<Cycles, 3>> cycles_;  // by layer, then turn code
};

}  // namespace view
