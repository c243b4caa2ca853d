/*
 * Holds, for each layer, its name, turning direction and resting orientation, and computes pivot
 * angles from them. Lookups use the layer's position in the enumeration, so the table must keep
 * that order.
 */
#include "view/layer.h"

#include "platform/rotation.h"

namespace view {
namespace {

struct LayerRow {
    std::string_view name;
    float clockwise_step;  // code 0; code 1 is its negative, code 2 is +180
    int angle_axis;        // which Euler angle the turn advances (0 x, 1 y)
    glm::vec3 euler_at_zero;
};

// In the order of Layer.
constexpr LayerRow kRows[kLayerCount] = {
    {"U", +90, 1, {0, 0, 0}},    {"D", -90, 1, {180, 0, 0}},  {"F", -90, 0, {0, 0, 90}},
    {"B", +90, 0, {0, 0, -90}},  {"L", -90, 0, {0, 90, 90}},  {"R", -90, 0, {0, -90, 90}},
    {"M", -90, 0, {0, 90, 90}},  {"E", -90, 1, {180, 0, 0}},  {"S", -90, 0, {0, 0, 90}},
    {"Uw", +90, 1, {0, 0, 0}},   {"Dw", -90, 1, {180, 0, 0}}, {"Fw", -90, 0, {0, 0, 90}},
    {"Bw", +90, 0, {0, 0, -90}}, {"Lw", -90, 0, {0, 90, 90}}, {"Rw", -90, 0, {0, -90, 90}},
};

const LayerRow& row(Layer layer) {
    return kRows[index_of(layer)];
}

}  // namespace

const std::array<Layer, kLayerCount>& all_layers() {
    static const std::array<Layer, kLayerCount> layers = {
        Layer::U, Layer::D,  Layer::F,  Layer::B,  Layer::L,  Layer::R,  Layer::M, Layer::E,
        Layer::S, Layer::Uw, Layer::Dw, Layer::Fw, Layer::Bw, Layer::Lw, Layer::Rw};
    return layers;
}

std::string_view layer_name(Layer layer) {
    return row(layer).name;
}

bool is_wide(Layer layer) {
    return index_of(layer) >= index_of(Layer::Uw);
}

bool is_slice(Layer layer) {
    return layer == Layer::M || layer == Layer::E || layer == Layer::S;
}

// Relies on the wide layers being last and in the same sequence as the outer ones: Rw is 14, Uw is
// 9, and 14 - 9 = 5 is R. Slices and outer layers return unchanged.
Layer outer_of(Layer layer) {
    return is_wide(layer) ? static_cast<Layer>(index_of(layer) - index_of(Layer::Uw)) : layer;
}

// Clockwise is a matter of sign: +90 for U but -90 for D. A half turn is +180 for every layer, and
// an unknown code gives 0, which moves nothing.
float angle_step(Layer layer, int rotation) {
    switch (rotation) {
        case kClockwise:
            return row(layer).clockwise_step;
        case kCounterClockwise:
            return -row(layer).clockwise_step;
        case kHalfTurn:
            return 180;
        default:
            return 0;
    }
}

glm::quat pivot_orientation(Layer layer, float angle) {
    glm::vec3 e = row(layer).euler_at_zero;
    // The angle replaces the table's value instead of being added. That works because this
    // component is 0 in every row, so angle 0 gives the resting orientation.
    e[row(layer).angle_axis] = angle;
    return platform::euler(e);
}

}  // namespace view
