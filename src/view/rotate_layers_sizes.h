/*
 * Binds the named turn methods of RotateLayers to two generic operations: each override hands its
 * own Layer value and the caller's r, unchanged, to TurnLayer or SwapLayer. The outer layers are
 * bound once in a shared base, and the size classes add their inner layers to it. GetModeType and
 * HasLayer let a caller that holds only the base type learn the size and its layers; the turn
 * overrides here do not consult HasLayer themselves.
 */
#pragma once
// The layer-rotation engines of the three cube sizes: 2x2x2 turns U, D, F, B, L, R; 3x3x3
// adds the slices M, E, S; 4x4x4 has the outer layers and the six two-layer wide turns.
#include "view/rotate_layers.h"

namespace view {

// The six outer layers, which every size has.
class RotateLayersOuter : public RotateLayers {
  public:
    void U(int r) override { TurnLayer(Layer::U, r); }
    void SwapU(int r) override { SwapLayer(Layer::U, r); }
    void D(int r) override { TurnLayer(Layer::D, r); }
    void SwapD(int r) override { SwapLayer(Layer::D, r); }
    void F(int r) override { TurnLayer(Layer::F, r); }
    void SwapF(int r) override { SwapLayer(Layer::F, r); }
    void B(int r) override { TurnLayer(Layer::B, r); }
    void SwapB(int r) override { SwapLayer(Layer::B, r); }
    void L(int r) override { TurnLayer(Layer::L, r); }
    void SwapL(int r) override { SwapLayer(Layer::L, r); }
    void R(int r) override { TurnLayer(Layer::R, r); }
    void SwapR(int r) override { SwapLayer(Layer::R, r); }
};

// Adds no turns: the slices and the wide turns stay as RotateLayers has them.
class RotateLayers2x2x2 : public RotateLayersOuter {
  public:
    cube::EModeType GetModeType() const override { return cube::EModeType::M2; }
    bool HasLayer(Layer layer) const override;
};

// HasLayer must stay in step with the overrides: it accepts slices because M, E and S are bound
// here, and refuses the wide layers, which are not.
class RotateLayers3x3x3 : public RotateLayersOuter {
  public:
    cube::EModeType GetModeType() const override { return cube::EModeType::M3; }
    bool HasLayer(Layer layer) const override;
    void M(int r) override { TurnLayer(Layer::M, r); }
    void SwapM(int r) override { SwapLayer(Layer::M, r); }
    void E(int r) override { TurnLayer(Layer::E, r); }
    void SwapE(int r) override { SwapLayer(Layer::E, r); }
    void S(int r) override { TurnLayer(Layer::S, r); }
    void SwapS(int r) override { SwapLayer(Layer::S, r); }
};

// The reverse of the 3x3x3 case: wide layers are bound and accepted, slices are neither.
class RotateLayers4x4x4 : public RotateLayersOuter {
  public:
    cube::EModeType GetModeType() const override { return cube::EModeType::M4; }
    bool HasLayer(Layer layer) const override;
    void Uw(int r) override { TurnLayer(Layer::Uw, r); }
    void SwapUw(int r) override { SwapLayer(Layer::Uw, r); }
    void Dw(int r) override { TurnLayer(Layer::Dw, r); }
    void SwapDw(int r) override { SwapLayer(Layer::Dw, r); }
    void Fw(int r) override { TurnLayer(Layer::Fw, r); }
    void SwapFw(int r) override { SwapLayer(Layer::Fw, r); }
    void Bw(int r) override { TurnLayer(Layer::Bw, r); }
    void SwapBw(int r) override { SwapLayer(Layer::Bw, r); }
    void Lw(int r) override { TurnLayer(Layer::Lw, r); }
    void SwapLw(int r) override { SwapLayer(Layer::Lw, r); }
    void Rw(int r) override { TurnLayer(Layer::Rw, r); }
    void SwapRw(int r) override { SwapLayer(Layer::Rw, r); }
};

}  // namespace view
