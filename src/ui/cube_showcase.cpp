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

glm::quat CubeShowcase::ThreeQuarterTurn(const platform::Node& viewNode,
                                         const platform::Node& facing,
                                         const platform::Node& camera) {
    const glm::quat cubeTurn = viewNode.world_rotation();
    const glm::vec3 centre = viewNode.world_position();
    // The cube's own axes in the world.
    glm::vec3 axes[6];
    for (int k = 0; k < 3; ++k) {
        glm::vec3 unit(0);
        unit[k] = 1;
        axes[2 * k] = glm::normalize(cubeTurn * unit);
        axes[2 * k + 1] = -axes[2 * k];
    }
    auto nearest = [&axes](glm::vec3 direction, glm::vec3 besides) {
        glm::vec3 best = axes[0];
        float most = -2;
        for (const glm::vec3& a : axes)
            if (std::abs(glm::dot(a, besides)) < 0.5f && glm::dot(a, direction) > most) {
                most = glm::dot(a, direction);
                best = a;
            }
        return best;
    };
    // The viewer's frame at the cube: towards the eye, the screen's up across that, and right.
    const glm::vec3 back = glm::normalize(camera.world_position() - centre);
    const glm::vec3 screenUp = camera.world_rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 up = glm::normalize(screenUp - glm::dot(screenUp, back) * back);
    const glm::vec3 right = glm::cross(up, back);
    // The face of the sticker, and the face nearest the screen's up beside it.
    const glm::vec3 face = nearest(facing.world_position() - centre, glm::vec3(0));
    const glm::vec3 top = nearest(up, face);
    // Where they go: the face a little to the right and down, so that the top and one side
    // show beside it, the top upright above it.
    const glm::vec3 faceTo = glm::normalize(back + kSideTurn * right - kTopTilt * up);
    const glm::vec3 topTo = glm::normalize(up - glm::dot(up, faceTo) * faceTo);
    const glm::mat3 from(face, top, glm::cross(face, top));
    const glm::mat3 to(faceTo, topTo, glm::cross(faceTo, topTo));
    return glm::normalize(glm::quat_cast(to * glm::transpose(from)));
}

void CubeShowcase::FitInto(platform::Node& viewNode, const view::CubletDict& stickers,
                           const platform::Node& camera, const platform::Rect& target,
                           glm::ivec2 screen) {
    const auto* view = camera.get_component<platform::SceneCamera>();
    const glm::vec3 eye = camera.world_position();
    // Scale and move until the drawing fits the window's middle; perspective makes one pass
    // inexact, so a few passes refine it.
    for (int pass = 0; pass < 4; ++pass) {
        const platform::Rect drawn = DrawnRect(stickers, camera, screen);
        const float extent = std::max(drawn.size.x, drawn.size.y);
        if (extent <= 0) break;
        const float want = kFill * std::min(target.size.x, target.size.y);
        viewNode.set_local_scale(viewNode.local_scale() * (want / extent));
        const platform::Rect scaled = DrawnRect(stickers, camera, screen);
        const float distance = glm::length(viewNode.world_position() - eye);
        const platform::Ray from = view->screen_point_to_ray(scaled.center(), screen);
        const platform::Ray to = view->screen_point_to_ray(target.center(), screen);
        const glm::vec3 shift = (to.direction - from.direction) * distance;
        viewNode.set_world_position(viewNode.world_position() + shift);
    }
}

bool CubeShowcase::Place(platform::Node& viewNode, const view::CubletDict& stickers,
                         const platform::Node& window, const platform::Node& camera,
                         const platform::Node* facing, glm::ivec2 screen) {
    PutBack();
    const auto* view = camera.get_component<platform::SceneCamera>();
    const platform::Rect target = ScreenRect(window, screen);
    if (!view || target.size.x <= 0 || target.size.y <= 0) return false;
    view_ = viewNode.ref();
    position_ = viewNode.local_position();
    rotation_ = viewNode.local_rotation();
    scale_ = viewNode.local_scale();

    // Turned where it will be seen: a view off the camera's axis is seen at a slant, so the
    // turn is taken again once the cube has moved into the window.
    for (int round = 0; round < 2; ++round) {
        if (facing)
            viewNode.set_world_rotation(ThreeQuarterTurn(viewNode, *facing, camera) *
                                        viewNode.world_rotation());
        FitInto(viewNode, stickers, camera, target, screen);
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
