#pragma once
// 3D drawing data: meshes (with box, quad and rounded-tile primitives), materials (a colour
// shared by everything that uses it, so repainting a material repaints them all), the
// MeshRenderer that puts a mesh on a node, and lights.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace platform {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct Mesh {
    std::vector<Vertex> vertices;
    // Triangles, counter-clockwise seen from the side that shows: the renderer draws no other.
    std::vector<std::uint32_t> indices;

    // A box of the given size centred on the origin.
    static std::shared_ptr<const Mesh> box(glm::vec3 size);
    // A square in the xy plane facing -z (towards a camera in front of it), centred.
    static std::shared_ptr<const Mesh> quad(glm::vec2 size);
    // A rounded square tile in the xy plane facing -z; `radius` is clamped to half the side.
    static std::shared_ptr<const Mesh> rounded_tile(glm::vec2 size, float radius, int segments = 6);
};

struct Material {
    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    float specular = 0.3f;  // 0: matte
    float shininess = 32;
};

class MeshRenderer : public Component {
  public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Drawn in this colour instead of the material's, while set (the material stays shared).
    std::optional<glm::vec4> color_override;
};

// A directional light shining along its node's +z axis.
class Light : public Component {
  public:
    glm::vec3 color{1, 1, 1};
    float intensity = 1;
};

}  // namespace platform
