#pragma once
// Executes the core's draw lists with OpenGL 3.3 core or OpenGL ES 3.0 (WebGL2), whichever
// gl_api.h is built for: clears, mesh passes (lit, depth tested), and 2D quads and glyph runs
// in canvas units scaled to the drawable, clipped by scissor rectangles. Consecutive quads
// and glyphs on one texture are batched into one draw call. GPU copies of meshes,
// sprites and textures are cached by their owners (a camera texture is updated in place);
// glyphs come from the backend's atlas.
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/glyph_atlas.h"

namespace platform::gl {

class Renderer {
  public:
    // Needs a current context; throws std::runtime_error when the shaders do not build.
    explicit Renderer(GlyphAtlas& glyphs);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const DrawList& list);
    // Forgets every GPU object without deleting it: they went with a lost context.
    void abandon();

    // GPU objects held, for tests of the cache.
    std::size_t cached_meshes() const { return meshes_.size(); }
    std::size_t cached_textures() const { return textures_.size(); }
    // Draw calls the last draw() made, for tests of the batching.
    int draw_calls() const { return draw_calls_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const void> owner;
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    struct MeshUniforms {
        GLint model, normal_matrix, view, proj, color, eye, lights, light_to, light_color, specular,
            shininess;
    };
    struct UiUniforms {
        GLint proj, alpha_texture, tex;
    };

    void clear(const ClearCommand& c);
    void draw_meshes(const MeshPass& pass);
    void begin_ui(const UiBegin& ui);
    void draw_quad(const QuadCommand& q);
    void draw_text(const TextCommand& t, float canvas_scale);
    void clip(const ClipCommand& c, const DrawList& list);
    // Appends a quad (corners and uvs counter-clockwise from bottom left) to the batch,
    // drawing the batch first when it is on another texture.
    void batch_quad(GLuint texture, bool alpha_texture, const std::array<glm::vec2, 4>& corners,
                    const std::array<glm::vec2, 4>& uvs, glm::vec4 color);
    void flush_quads();
    GpuMesh& gpu_mesh(const std::shared_ptr<const Mesh>& mesh);
    GLuint sprite_texture(const std::shared_ptr<const Sprite>& sprite);
    GLuint dynamic_texture(const std::shared_ptr<Texture>& texture);
    void collect_unused();

    GlyphAtlas* glyphs_;
    GLuint mesh_program_ = 0, ui_program_ = 0;
    MeshUniforms mesh_u_{};
    UiUniforms ui_u_{};
    GLuint ui_vao_ = 0, ui_vbo_ = 0;
    GLuint white_ = 0;
    glm::mat4 ui_projection_{1};
    std::vector<std::pair<float, std::size_t>> order_;  // a pass's meshes by eye distance
    std::vector<float> batch_;                          // x, y, u, v, r, g, b, a per vertex
    GLuint batch_texture_ = 0;
    bool batch_alpha_ = false;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const void*, GpuTexture> textures_;
    int frame_ = 0;
    int draw_calls_ = 0;
};

}  // namespace platform::gl
