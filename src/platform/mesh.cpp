/*
 * Builds box and flat tile meshes as vertex and index lists centred on the origin. The quad is a
 * rounded tile with radius 0, so both share one triangle fan.
 */
#include "platform/mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<const Mesh> Mesh::box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // Faces do not share vertices, since each needs its own normal: 24 in all. In each row the
    // cross product of the two axes points opposite to the normal, which is why the indices run 0,
    // 2, 1; a changed row must keep that.
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            const glm::vec3 p = (f[0] + f[1] * c.x + f[2] * c.y) * h;
            m->vertices.push_back({p, f[0], (c + 1.0f) * 0.5f});
        }
        // Counter-clockwise seen from outside, as every mesh's outer side.
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(base + i);
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::quad(glm::vec2 size) {
    return rounded_tile(size, 0, 1);
}

std::shared_ptr<const Mesh> Mesh::rounded_tile(glm::vec2 size, float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    const glm::vec2 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    segments = std::clamp(segments, 1, 32);
    const glm::vec3 normal(0, 0, -1);
    auto add = [&](glm::vec2 p) {
        // Maps -h..h to 0..1; the lower bound avoids dividing by a zero size.
        m->vertices.push_back({{p, 0}, normal, (p + h) / glm::max(size, glm::vec2(1e-6f))});
    };
    add({0, 0});  // fan centre
    const glm::vec2 centres[4] = {{h.x - radius, h.y - radius},
                                  {-h.x + radius, h.y - radius},
                                  {-h.x + radius, -h.y + radius},
                                  {h.x - radius, -h.y + radius}};
    for (int c = 0; c < 4; ++c) {
        // Includes both ends of the arc: 6 segments give 7 points per corner and an outline of 28.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::radians(90.0f * c + 90.0f * s / segments);
            add(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    const auto ring = static_cast<std::uint32_t>(m->vertices.size() - 1);
    for (std::uint32_t i = 0; i < ring; ++i) {
        // One triangle of the fan per edge of the outline.
        m->indices.push_back(0);
        // The modulo joins the last outline point to the first. The next point comes before the
        // current one because the tile is seen from -z, where the angles run clockwise.
        m->indices.push_back(1 + (i + 1) % ring);
        m->indices.push_back(1 + i);
    }
    return m;
}

}  // namespace platform
