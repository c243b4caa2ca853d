#pragma once
// Executes the core's draw lists with OpenGL 3.3: clears, mesh passes (lit, depth tested),
// and 2D quads and glyph runs in canvas units scaled to the window, clipped by scissor
// rectangles. GPU copies of meshes, sprites and textures are cached by their owners.
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/sdl/font_atlas.h"
#include "platform/sdl/gl.h"

namespace platform::sdl {

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const DrawList& list);
    FontAtlas& fonts() { return *fonts_; }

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
    };

    void clear(const ClearCommand& c);
    void draw_meshes(const MeshPass& pass);
    void begin_ui(const UiBegin& ui);
    void draw_quad(const QuadCommand& q);
    void draw_text(const TextCommand& t, float canvas_scale);
    void clip(const ClipCommand& c, const DrawList& list);
    void flush_quads(GLuint texture, glm::vec4 color, bool alpha_texture);
    GpuMesh& gpu_mesh(const std::shared_ptr<const Mesh>& mesh);
    GLuint sprite_texture(const std::shared_ptr<const Sprite>& sprite);
    GLuint dynamic_texture(const std::shared_ptr<Texture>& texture);
    void collect_unused();

    std::unique_ptr<FontAtlas> fonts_;
    GLuint mesh_program_ = 0, ui_program_ = 0;
    GLuint ui_vao_ = 0, ui_vbo_ = 0;
    GLuint white_ = 0;
    glm::mat4 ui_projection_{1};
    std::vector<float> batch_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const void*, GpuTexture> textures_;
    int frame_ = 0;
};

}  // namespace platform::sdl
