#pragma once
// The fifteen turnable layers of the cube views and their fixed tables: the pivot each one
// turns on, the angle step of each turn code and the pivot's orientation for an angle.
#include <array>
#include <optional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

namespace view {

enum class Layer { U, D, F, B, L, R, M, E, S, Uw, Dw, Fw, Bw, Lw, Rw };
constexpr int kLayerCount = 15;

// Turn codes: 0 clockwise quarter turn seen from the named side (M as L, E as D, S as F),
// 1 counter-clockwise quarter turn, 2 half turn.
constexpr int kClockwise = 0, kCounterClockwise = 1, kHalfTurn = 2;

constexpr int index_of(Layer layer) {
    return static_cast<int>(layer);
}
const std::array<Layer, kLayerCount>& all_layers();
std::string_view layer_name(Layer layer);  // "U" ... "Rw"

bool is_wide(Layer layer);
bool is_slice(Layer layer);  // M, E, S
// The outer layer a wide layer carries along (U for Uw); the layer itself otherwise.
Layer outer_of(Layer layer);

// Degrees the pivot advances for a turn code; 0 for a code outside 0..2.
float angle_step(Layer layer, int rotation);

// The pivot's local orientation at `angle` degrees (Euler angles composed z, x, y).
glm::quat pivot_orientation(Layer layer, float angle);

}  // namespace view
