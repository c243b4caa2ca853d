/*
 * Tells which layers each cube size has, by ruling out slices, wide turns or both.
 */
#include "view/rotate_layers_sizes.h"

namespace view {

bool RotateLayers2x2x2::HasLayer(Layer layer) const {
    return !is_slice(layer) && !is_wide(layer);
}

bool RotateLayers3x3x3::HasLayer(Layer layer) const {
    return !is_wide(layer);
}

bool RotateLayers4x4x4::HasLayer(Layer layer) const {
    return !is_slice(layer);
}

}  // namespace view
