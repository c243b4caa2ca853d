/*
 * Converts between screen pixels and world space for a camera node, builds the matching projection
 * matrix, and finds the touch target a ray hits first. The two point conversions are inverses of
 * each other, and projection() applies the same zoom and shift, so a change to the lens formula
 * has to be made in all three. A typical path is a pixel turned into a ray by
 * screen_point_to_ray() and then passed to raycast().
 */
#include "platform/scene_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/node.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Sizes below 1 count as 1, so an empty window does not divide by zero.
float aspect_of(glm::ivec2 screen) {
    return static_cast<float>(std::max(1, screen.x)) / static_cast<float>(std::max(1, screen.y));
}

// Half the view's height at distance 1: 60 degrees gives tan 30, about 0.577. The clamp stays
// clear of 180 degrees, where the tangent grows without bound.
float half_height_tan(float fov) {
    return std::tan(glm::radians(std::clamp(fov, 0.01f, 179.0f)) * 0.5f);
}

}  // namespace

Ray SceneCamera::screen_point_to_ray(glm::vec2 p, glm::ivec2 screen) const {
    const float aspect = aspect_of(screen);
    // Pixels become -1..1 units, then the shift is taken off before dividing by the zoom, the
    // reverse of how they are applied. On an 800 wide screen x = 600 is 0.5; with a shift of 0.5
    // that becomes 0, the camera's axis.
    const glm::vec2 ndc =
        (glm::vec2(2 * p.x / std::max(1, screen.x) - 1, 2 * p.y / std::max(1, screen.y) - 1) -
         lens_shift) /
        zoom();
    const glm::quat rot = node().world_rotation();
    const glm::vec3 pos = node().world_position();
    // Orthographic rays are parallel: the pixel moves the origin and the direction stays the same.
    // In perspective the origin is fixed and the pixel tilts the direction.
    if (orthographic) {
        const glm::vec3 offset(ndc.x * orthographic_size * aspect, ndc.y * orthographic_size, 0);
        return {pos + rot * offset, glm::normalize(rot * glm::vec3(0, 0, 1))};
    }
    const float t = half_height_tan(field_of_view);
    const glm::vec3 dir(ndc.x * t * aspect, ndc.y * t, 1);
    return {pos, glm::normalize(rot * dir)};
}

glm::vec3 SceneCamera::world_to_screen_point(const glm::vec3& world, glm::ivec2 screen) const {
    const float aspect = aspect_of(screen);
    const glm::vec3 local =
        glm::inverse(node().world_rotation()) * (world - node().world_position());
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / (orthographic_size * aspect), local.y / orthographic_size};
    } else {
        const float t = half_height_tan(field_of_view);
        // Keeps a point level with the camera from dividing by zero. Behind the camera z stays
        // negative, which mirrors x and y, so callers need to look at the returned z before using
        // the point.
        const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        ndc = {local.x / (z * t * aspect), local.y / (z * t)};
    }
    ndc = ndc * zoom() + lens_shift;
    return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, local.z};
}

glm::mat4 SceneCamera::projection(float aspect) const {
    glm::mat4 lens = orthographic
                         ? glm::ortho(-orthographic_size * aspect, orthographic_size * aspect,
                                      -orthographic_size, orthographic_size, near_plane, far_plane)
                         : glm::perspective(glm::radians(std::clamp(field_of_view, 0.01f, 179.0f)),
                                            aspect, near_plane, far_plane);
    // In clip space a shift scales with w, so that it is the same in device units.
    const glm::mat4 shift = glm::translate(glm::mat4(1), glm::vec3(lens_shift.x, lens_shift.y, 0));
    // Read from the right: lens, zoom, then shift. With zoom 2 and shift 0.5, a point at 0.2 lands
    // at 0.9.
    return shift * glm::scale(glm::mat4(1), glm::vec3(zoom(), zoom(), 1)) * lens;
}

// Takes the ray into each target's local space, where the box is aligned with the axes, and
// narrows the stretch t0..t1 of the ray that lies inside all three pairs of faces.
std::optional<RayHit> raycast(Scene& scene, const Ray& ray, float max_distance) {
    std::optional<RayHit> best;
    for (TouchTarget* target : scene.root().find_components<TouchTarget>(false)) {
        Node& n = target->node();
        const glm::mat4 world = n.world_matrix();
        const glm::mat4 inv = glm::inverse(world);
        const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
        // The 0 leaves out translation, and the direction is not normalised again, so t means the
        // same along the local and the world ray.
        const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
        const glm::vec3 lo = target->center - target->size * 0.5f;
        const glm::vec3 hi = target->center + target->size * 0.5f;
        // Starting at 0 rejects boxes behind the origin, and a ray that starts inside a box hits
        // at distance 0.
        float t0 = 0, t1 = std::numeric_limits<float>::max();
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            // A ray parallel to these faces cannot be divided by d; it misses unless it already
            // runs between them.
            if (std::abs(d[i]) < 1e-12f) {
                miss = o[i] < lo[i] || o[i] > hi[i];
                continue;
            }
            // For a unit box at the origin and a ray from z = -5 along +z, a is 4.5 and b is 5.5,
            // so the hit is at 4.5.
            float a = (lo[i] - o[i]) / d[i];
            float b = (hi[i] - o[i]) / d[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            miss = t0 > t1;
        }
        if (miss || !std::isfinite(t0)) continue;
        const glm::vec3 point = glm::vec3(world * glm::vec4(o + d * t0, 1));
        // Measured in world space, so that targets with differently scaled nodes compare fairly.
        const float dist = glm::length(point - ray.origin);
        if (max_distance >= 0 && dist > max_distance) continue;
        if (!best || dist < best->distance) best = RayHit{&n, dist, point};
    }
    return best;
}

}  // namespace platform
