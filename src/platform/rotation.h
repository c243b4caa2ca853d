#pragma once
// Rotations in the scene's convention: y up, angles in degrees, Euler angles (x, y, z)
// composed as a turn about z, then about x, then about y, all about the parent's axes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// The quaternion of Euler angles in degrees: Ry(y) * Rx(x) * Rz(z).
glm::quat euler(float x, float y, float z);
glm::quat euler(const glm::vec3& degrees);

// Euler angles in degrees, each in [0, 360), that give back `q` through euler().
glm::vec3 to_euler(const glm::quat& q);

// A turn of `degrees` about `axis` (need not be unit length; a zero axis gives identity).
glm::quat angle_axis(float degrees, const glm::vec3& axis);

// Normalised linear interpolation with t clamped to 0..1. Takes the shorter way (b's sign
// is flipped when a and b lie in opposite hemispheres), so it never passes through zero.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);

// Spherical interpolation along the shorter arc, t clamped to 0..1.
glm::quat slerp_shorter(const glm::quat& a, const glm::quat& b, float t);

// The angle in degrees between two orientations (0..180).
float angle_between(const glm::quat& a, const glm::quat& b);

}  // namespace platform
