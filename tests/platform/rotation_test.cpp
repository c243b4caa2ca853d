#include "platform/rotation.h"

#include <gtest/gtest.h>
#include "expect_near.h"

namespace platform {
namespace {

glm::vec3 turn(const glm::quat& q, glm::vec3 v) {
    return q * v;
}

TEST(Rotation, EulerTurnsAboutZThenXThenYOfTheParent) {
    // (90, 0, 90): z first takes +x to +y, then x takes +y to +z.
    expect_near(turn(euler(90, 0, 90), {1, 0, 0}), {0, 0, 1});
    // (0, 90, 90): z takes +x to +y, y leaves it there.
    expect_near(turn(euler(0, 90, 90), {1, 0, 0}), {0, 1, 0});
    // (90, 90, 0): x takes +y to +z, y takes +z to +x.
    expect_near(turn(euler(90, 90, 0), {0, 1, 0}), {1, 0, 0});
    // The order matters: the same angles applied as x, y, z would differ.
    const glm::quat xyz = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 0, 1)) *
                          glm::angleAxis(glm::radians(20.f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(10.f), glm::vec3(1, 0, 0));
    EXPECT_GT(angle_between(xyz, euler(10, 20, 30)), 1.0f);
}

TEST(Rotation, ToEulerGivesBackTheSameOrientation) {
    const glm::vec3 cases[] = {{0, -70, 90}, {10, 0, 0},   {25, 0, 0},
                               {180, 37, 0}, {45, 90, 90}, {-30, -90, 90},
                               {90, 10, 0},  {-90, 0, 20}, {12, 200, -75}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = to_euler(euler(e));
        EXPECT_LT(angle_between(euler(back), euler(e)), 0.05f) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Rotation, InterpolationEndsClampAndTakeTheShorterWay) {
    const glm::quat a = euler(0, 0, 0);
    const glm::quat b = euler(0, 90, 0);
    for (auto* f : {&nlerp, &slerp_shorter}) {
        EXPECT_LT(angle_between(f(a, b, 0), a), 1e-3f);
        EXPECT_LT(angle_between(f(a, b, 1), b), 1e-3f);
        EXPECT_LT(angle_between(f(a, b, 2), b), 1e-3f);
        EXPECT_LT(angle_between(f(a, b, -1), a), 1e-3f);
        EXPECT_NEAR(angle_between(f(a, b, 0.5f), euler(0, 45, 0)), 0, 1e-2f);
        // -b is the same orientation; the way there is still 90 degrees, not 270.
        EXPECT_NEAR(angle_between(f(a, -b, 0.5f), euler(0, 45, 0)), 0, 1e-2f);
        // Opposite quaternions of one orientation never interpolate through zero.
        const glm::quat mid = f(b, -b, 0.5f);
        EXPECT_NEAR(glm::length(mid), 1.0f, 1e-4f);
    }
    // nlerp runs faster in the middle than slerp: same ends, different midpoints at 0.25.
    const glm::quat c = euler(0, 170, 0);
    EXPECT_GT(angle_between(nlerp(a, c, 0.25f), slerp_shorter(a, c, 0.25f)), 1.0f);
}

TEST(Rotation, AngleAxisWithZeroAxisIsIdentity) {
    EXPECT_LT(angle_between(angle_axis(45, {0, 0, 0}), glm::quat(1, 0, 0, 0)), 1e-4f);
    expect_near(angle_axis(90, {0, 5, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

}  // namespace
}  // namespace platform
