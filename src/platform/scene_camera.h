#pragma once
// Cameras that look into the scene, and ray casts against named touch targets. A camera
// looks along its node's +z axis with +y up (the scene's convention); screen points are
// pixels with the origin at the bottom left.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace platform {

class Node;
class Scene;

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

class SceneCamera : public Component {
  public:
    float field_of_view = 60;  // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographic_size = 5;  // half the view's height (orthographic)
    float near_plane = 0.3f;
    float far_plane = 1000;
    glm::vec4 background{0, 0, 0, 1};
    // Drawing order: lower depth draws first. The screen camera draws over the main one.
    int depth = 0;
    // Whether a window draws the scene's meshes through this camera (the screen camera of
    // the widgets does not), and whether it clears to `background` first.
    bool draws_meshes = true;
    bool clears = true;
    // Moves the picture on the screen, in normalised device units (x: 1 is half the
    // width, to the right): a landscape layout puts the scene beside its controls so.
    glm::vec2 lens_shift{0};
    // Enlarges the picture about its centre before the shift (a landscape stage shows the
    // cube larger so).
    float lens_zoom = 1;

    Ray screen_point_to_ray(glm::vec2 screen_point, glm::ivec2 screen) const;
    // The screen point of a world point (z: distance in front of the camera; negative when
    // behind it).
    glm::vec3 world_to_screen_point(const glm::vec3& world, glm::ivec2 screen) const;
    // View-space projection parameters for a renderer.
    glm::mat4 projection(float aspect) const;

  private:
    float zoom() const { return lens_zoom > 0.01f ? lens_zoom : 0.01f; }
};

// A box that the pointer can hit, in its node's local space.
class TouchTarget : public Component {
  public:
    glm::vec3 center{0};
    glm::vec3 size{1, 1, 1};
};

struct RayHit {
    Node* node = nullptr;
    float distance = 0;
    glm::vec3 point{0};
};

// The nearest active touch target the ray hits within `max_distance` (negative: no limit).
std::optional<RayHit> raycast(Scene& scene, const Ray& ray, float max_distance = -1);

}  // namespace platform
