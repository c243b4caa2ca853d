#pragma once
// Draws what the headless layer holds, with OpenGL 3.3: background canvases (the camera
// preview), the meshes of the scene through each camera that draws meshes, then the other
// canvases (pictures, tints, sprites, rich text, disabled-looking widgets) on the 1080-wide
// reference canvas scaled to the window, and the debug console when it is shown.
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "platform/mesh.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "platform/sdl/font_atlas.h"
#include "platform/sdl/gl.h"
#include "platform/widgets.h"

namespace platform::sdl {

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Runtime& runtime, glm::ivec2 drawable);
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

    void draw_meshes(Scene& scene, const SceneCamera& camera, glm::ivec2 drawable);
    void draw_canvases(Scene& scene, glm::ivec2 drawable, bool background);
    void draw_node(Node& node, const Rect& parent, float dim, glm::vec4 disabled,
                   glm::ivec2 drawable);
    void draw_image(const Image& image, const Rect& r, glm::vec4 color);
    void draw_text(const Text& text, const Rect& r, glm::vec4 tint, float canvas_scale);
    void draw_console(Scene& scene, glm::ivec2 drawable);
    void quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], GLuint texture, glm::vec4 color,
              bool alpha_texture);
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
