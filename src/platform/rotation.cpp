/*
 * Builds and takes apart rotations as glm quaternions, and blends and compares them. The Euler
 * functions take and return degrees and share one composition order, Ry * Rx * Rz, so to_euler()
 * must change together with euler(). The two interpolators flip one input where needed, because q
 * and -q are the same orientation.
 */
#include "platform/rotation.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Maps an angle into [0, 360): -90 gives 270, 720 gives 0. The last test matters for tiny negative
// input, where adding 360 rounds to exactly 360.
float wrap_degrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

}  // namespace

glm::quat euler(float x, float y, float z) {
    const glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::quat euler(const glm::vec3& degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 to_euler(const glm::quat& q) {
    // m[col][row]; for M = Ry Rx Rz: M(1,2) = -sin x, M(0,2)/M(2,2) give y, M(1,0)/M(1,1) z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    // Within about a quarter degree of straight up or down, y and z turn about the same line and
    // cannot be told apart. The other branch leaves z at 0 and gives y the whole turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

glm::quat angle_axis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    // Written as a negated comparison so that a NaN length also ends in the identity.
    if (!(len > 0)) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
    const glm::quat r = a * (1.0f - t) + bb * t;
    const float len = glm::length(r);
    return len > 0 ? r / len : a;
}

glm::quat slerp_shorter(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float angle_between(const glm::quat& a, const glm::quat& b) {
    // atan2 of the difference's parts stays precise for tiny angles, unlike acos of a dot.
    const glm::quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // The parts hold the sine and cosine of half the angle, hence the doubling. The absolute w
    // makes q and -q count as equal and keeps the result within 180.
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

}  // namespace platform
