/*
 * Fits a 3D cube view into a window of the 2D layout by changing the view node's own transform,
 * and can restore it afterwards. Placing saves the transform, optionally turns one sticker towards
 * the viewer, then repeatedly measures the drawing on screen, scales it and shifts it to the
 * window's centre. One view is held at a time, and its saved transform is valid only while that
 * view is referenced.
 */
#include "ui/cube_showcase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene_camera.h"

namespace ui {

// Measures sticker centres, not their outer edges, so the real drawing reaches a little beyond
// this. With no live sticker or no camera the result is an empty rectangle, which stops the
// fitting.
platform::Rect CubeShowcase::DrawnRect(const view::CubletDict& stickers,
                                       const platform::Node& camera, glm::ivec2 screen) {
    const auto* view = camera.get_component<platform::SceneCamera>();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const auto& [face, nodes] : stickers)
        for (const platform::NodeRef& ref : nodes)
            if (const platform::Node* sticker = ref.get(); sticker && view) {
                const glm::vec3 at = view->world_to_screen_point(sticker->world_position(), screen);
                lo = glm::min(lo, glm::vec2(at));
                hi = glm::max(hi, glm::vec2(at));
                any = true;
            }
    if (!any) return {};
    return {lo, hi - lo};
}

platform::Rect CubeShowcase::ScreenRect(const platform::Node& node, glm::ivec2 screen) {
    const auto r = platform::canvas_rect(node, screen);
    if (!r) return {};
    const glm::vec2 lo = platform::canvas_to_screen(r->min, screen);
    const glm::vec2 hi = platform::canvas_to_screen(r->max(), screen);
    return {lo, hi - lo};
}

bool CubeShowcase::Place(platform::Node& viewNode, const view::CubletDict& stickers,
                         const platform::Node& window, const platform::Node& camera,
                         const platform::Node* facing, glm::ivec2 screen) {
    // Comes before the transform is saved; otherwise placing the same view twice would store the
    // fitted pose as the one to restore.
    PutBack();
    const auto* view = camera.get_component<platform::SceneCamera>();
    const platform::Rect target = ScreenRect(window, screen);
    if (!view || target.size.x <= 0 || target.size.y <= 0) return false;
    view_ = viewNode.ref();
    position_ = viewNode.local_position();
    rotation_ = viewNode.local_rotation();
    scale_ = viewNode.local_scale();

    const glm::vec3 eye = camera.world_position();
    if (facing) {
        // The sticker's face towards the viewer, a little from above and the right so that
        // the cube still looks like a cube.
        const glm::vec3 centre = viewNode.world_position();
        const glm::vec3 normal = facing->world_position() - centre;
        const glm::quat look = camera.world_rotation();
        // Leaning the target direction up and right by 0.3 each brings two neighbouring faces into
        // sight.
        glm::vec3 toward = glm::normalize(eye - centre) + 0.3f * (look * glm::vec3(0, 1, 0)) +
                           0.3f * (look * glm::vec3(1, 0, 0));
        if (glm::length(normal) > 1e-5f && glm::length(toward) > 1e-5f)
            viewNode.set_world_rotation(glm::quat(glm::normalize(normal), glm::normalize(toward)) *
                                        viewNode.world_rotation());
    }
    // Scale and move until the drawing fits the window's middle; perspective makes one pass
    // inexact, so a few passes refine it.
    for (int pass = 0; pass < 4; ++pass) {
        const platform::Rect drawn = DrawnRect(stickers, camera, screen);
        const float extent = std::max(drawn.size.x, drawn.size.y);
        if (extent <= 0) break;
        // The shorter window side decides: in a 400 by 300 window a drawing 150 across is scaled
        // by 2 times kFill.
        const float want = kFill * std::min(target.size.x, target.size.y);
        viewNode.set_local_scale(viewNode.local_scale() * (want / extent));
        // Measured again because scaling about the node's origin can move the drawing's centre.
        const platform::Rect scaled = DrawnRect(stickers, camera, screen);
        const float distance = glm::length(viewNode.world_position() - eye);
        const platform::Ray from = view->screen_point_to_ray(scaled.center(), screen);
        const platform::Ray to = view->screen_point_to_ray(target.center(), screen);
        // The gap between the two unit rays, times the distance to the eye, approximates the
        // sideways move at the cube's depth.
        const glm::vec3 shift = (to.direction - from.direction) * distance;
        viewNode.set_world_position(viewNode.world_position() + shift);
    }
    return true;
}

void CubeShowcase::PutBack() {
    platform::Node* node = view_.get();
    if (node) {
        node->set_local_position(position_);
        node->set_local_rotation(rotation_);
        node->set_local_scale(scale_);
    }
    // Dropping the reference makes a second call do nothing, so later moves of the view are not
    // overwritten.
    view_ = {};
}

}  // namespace ui
