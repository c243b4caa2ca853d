#pragma once
// What a frame draws, in order, as a backend executes it. The platform core walks the scene
// (draw_builder.h) and fills it; a backend only turns the commands into pixels:
//   ClearCommand  clear the colour (when given) and depth buffers
//   MeshPass      the meshes seen by one scene camera: view, projection, lights, and per mesh
//                 its model matrix and material (opaque, depth tested, front sides only)
//   UiBegin       from here on, 2D commands are in canvas units over `canvas_size` (origin
//                 bottom left, y up), alpha blended, no depth test
//   QuadCommand   a textured or plain quad (four corners, counter-clockwise from bottom left)
//   TextCommand   glyphs already laid out: a baseline origin and a pixel size per glyph
//   ClipCommand   clip the following 2D commands to a canvas rectangle (or stop clipping)
#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"

namespace platform {

struct ClearCommand {
    std::optional<glm::vec4> color;  // empty: keep the colour buffer
    bool depth = true;
};

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;  // the backend's key for its uploaded copy
    glm::mat4 model{1};
    glm::vec4 color{1};
    float specular = 0;
    float shininess = 1;  // at least 1
};

struct MeshPass {
    glm::mat4 view{1};  // world to eye space; the eye looks along -z (z flipped once, here)
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    std::vector<glm::vec3> light_directions;  // 1..4 lights, each shining along its direction
    std::vector<glm::vec3> light_colors;
    std::vector<MeshDraw> meshes;
};

struct UiBegin {
    glm::vec2 canvas_size{1};
};

// The pixels of a quad: a sprite (rows top first), a code-filled texture (rows bottom first,
// re-uploaded when its version changes) or neither (plain colour). The uvs already account
// for the row order.
struct QuadSource {
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<Texture> texture;
};

struct QuadCommand {
    std::array<glm::vec2, 4> corners;
    std::array<glm::vec2, 4> uvs;
    QuadSource source;
    glm::vec4 color{1};  // multiplies the pixels
};

struct GlyphQuad {
    char32_t codepoint;
    int pixels;        // rendered size
    glm::vec2 origin;  // pen position on the baseline, canvas units
    glm::vec4 color;
};

struct TextCommand {
    std::vector<GlyphQuad> glyphs;
};

struct ClipCommand {
    std::optional<Rect> rect;  // canvas units; empty: no clipping
};

using DrawCommand =
    std::variant<ClearCommand, MeshPass, UiBegin, QuadCommand, TextCommand, ClipCommand>;

struct DrawList {
    glm::ivec2 drawable{1};  // pixels
    float canvas_scale = 1;  // pixels per canvas unit
    std::vector<DrawCommand> commands;
};

}  // namespace platform
