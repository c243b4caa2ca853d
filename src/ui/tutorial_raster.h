#pragma once
// A small software renderer for pictures inside the widget tree: the meshes of a node subtree
// (a cube view that is not in the scene) as a camera sees them, depth-tested and lit like the
// window's mesh pass, into an RGBA picture stored bottom row first as platform::Texture keeps
// it. It lets a scrolling page show 3D cubes that move, clip and stack with its widgets.
#include <functional>

#include <glm/glm.hpp>
#include <opencv2/core.hpp>

#include "platform/mesh.h"
#include "platform/node.h"

namespace ui {

// The colour a material is drawn in (for the colour-blind palette, say); the material's own
// colour when unset.
using MaterialShade = std::function<glm::vec4(const platform::Material&)>;

struct RasterOptions {
    glm::vec4 background{0, 0, 0, 1};
    // Samples per pixel along each axis (1 to 4): the picture is drawn that much larger and
    // averaged down, which smooths the edges.
    int supersample = 2;
    MaterialShade shade;
};

// Fills `out` (made CV_8UC4 of `size` pixels when it is not) with the background and every
// mesh under `root` (the root included, inactive nodes left out) as the SceneCamera on
// `camera` sees them. Nothing is drawn for a size below 1 or a camera without a SceneCamera.
void RasterMeshes(platform::Node& root, const platform::Node& camera, glm::ivec2 size,
                  const RasterOptions& options, cv::Mat& out);

}  // namespace ui
