/*
 * Applies hand turns and zoom to a view while remembering the placement to return to. Every action
 * first calls Adopt, which compares the view with what Remember stored last, then changes the view
 * and calls Remember again. Skipping that last step would make the next Adopt take the hand's own
 * change for a new home.
 */
#include "view/view_orbit.h"

#include <algorithm>
#include <cmath>

namespace view {
namespace {

bool Same(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

bool Same(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}

}  // namespace

void ViewOrbit::Adopt(platform::Node& view) {
    const bool moved = !held_ || node_ != &view || !Same(view.local_rotation(), lastRotation_) ||
                       !Same(view.local_scale(), lastScale_);
    if (!moved) return;
    held_ = true;
    node_ = &view;
    homeRotation_ = view.local_rotation();
    homeScale_ = view.local_scale();
    zoom_ = 1;
    Remember(view);
}

void ViewOrbit::Remember(const platform::Node& view) {
    lastRotation_ = view.local_rotation();
    lastScale_ = view.local_scale();
}

void ViewOrbit::Orbit(platform::Node& view, glm::vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    Adopt(view);
    const glm::vec3 centre = view.world_position();
    view.rotate_around(centre, {0, 1, 0}, -delta.x * kDegreesPerPixel);
    view.rotate_around(centre, {1, 0, 0}, delta.y * kDegreesPerPixel);
    Remember(view);
}

void ViewOrbit::Zoom(platform::Node& view, float notches) {
    if (!std::isfinite(notches)) return;
    Adopt(view);
    // The clamped value is stored, so surplus notches are not saved up: ten from 1 give 2.59, kept
    // as 2.5, and one notch back gives 2.27.
    zoom_ = std::clamp(zoom_ * std::pow(kZoomStep, notches), kMinZoom, kMaxZoom);
    view.set_local_scale(homeScale_ * zoom_);
    Remember(view);
}

bool ViewOrbit::Reset(platform::Node& view) {
    if (!held_ || node_ != &view) return false;
    Adopt(view);  // the app placed it anew: that placement already is the home one
    const bool changed = !Same(view.local_rotation(), homeRotation_) || zoom_ != 1;
    view.set_local_rotation(homeRotation_);
    view.set_local_scale(homeScale_);
    zoom_ = 1;
    Remember(view);
    return changed;
}

}  // namespace view
