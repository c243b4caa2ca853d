#pragma once
// Component-wise closeness of two vectors, as one expectation per axis.
#include <gtest/gtest.h>
#include <glm/glm.hpp>

inline void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
