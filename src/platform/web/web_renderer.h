#pragma once
// Executes the core's draw lists with WebGL2: clears, mesh passes (lit, depth tested), and 2D
// quads and glyph runs in canvas units scaled to the canvas, clipped by scissor rectangles.
// GPU copies of meshes, sprites and textures are cached by their owners; glyphs come from the
// backend's atlas.
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/draw_list.h"
#include "platform/web/canvas_font_atlas.h"
#include "platform/web/web_gl.h"

namespace platform::web {

class WebRenderer {
  public:
    explicit WebRenderer(CanvasFontAtlas& fonts);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void draw(const DrawList& list);
    // Forgets every GPU object without deleting it: they went with a lost context.
    void abandon();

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
        GLint model, view, proj, color, eye, lights, light_dir, light_color, specular, shininess;
    };
    struct UiUniforms {
        GLint proj, color, alpha_texture, tex;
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

    CanvasFontAtlas* fonts_;
    GLuint mesh_program_ = 0, ui_program_ = 0;
    MeshUniforms mesh_u_{};
    UiUniforms ui_u_{};
    GLuint ui_vao_ = 0, ui_vbo_ = 0;
    GLuint white_ = 0;
    glm::mat4 ui_projection_{1};
    std::vector<float> batch_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const void*, GpuTexture> textures_;
    int frame_ = 0;
};

}  // namespace platform::web
