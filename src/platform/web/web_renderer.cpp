/*
 * Plays a draw list against WebGL2, one command after another. draw sets the viewport and hands
 * each command to its handler; mesh passes fetch their buffers from gpu_mesh, and quads their
 * pictures from sprite_texture or dynamic_texture, which upload on first use and reuse the GPU
 * copy later. The caches are keyed by object address and hold weak owners, so they keep no asset
 * alive and an entry must be checked before use. Commands share GL state such as scissor, blending
 * and depth test, so their order matters. The context must be current from construction to
 * destruction, unless abandon has run.
 */
#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <variant>

#include <glm/gtc/type_ptr.hpp>

#include "platform/web/web_shaders.h"

namespace platform::web {
namespace {

void release(GLuint& vao, GLuint& vbo, GLuint& ebo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
}

}  // namespace

WebRenderer::WebRenderer(CanvasFontAtlas& fonts) : fonts_(&fonts) {
    mesh_program_ = build_program(kMeshVertex, kMeshFragment);
    ui_program_ = build_program(kUiVertex, kUiFragment);
    const auto m = [&](const char* name) { return glGetUniformLocation(mesh_program_, name); };
    // The initialisers follow the field order of MeshUniforms, so the two must change together. A
    // uniform the linker dropped gives -1, which the glUniform calls ignore.
    mesh_u_ = {m("u_model"),    m("u_view"),     m("u_proj"),      m("u_color"),
               m("u_eye"),      m("u_lights"),   m("u_light_dir"), m("u_light_color"),
               m("u_specular"), m("u_shininess")};
    const auto u = [&](const char* name) { return glGetUniformLocation(ui_program_, name); };
    ui_u_ = {u("u_proj"), u("u_color"), u("u_alpha_texture"), u("u_tex")};
    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    // glVertexAttribPointer records the buffer bound at that moment into the vertex array, so
    // ui_vbo_ must be bound first. A vertex is four floats, x, y, u, v: a 16-byte stride with the
    // texture coordinates at byte 8.
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    // One white texel lets plain rectangles use the textured shader, since white times the quad's
    // colour is that colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white);
}

WebRenderer::~WebRenderer() {
    for (auto& [k, g] : meshes_) release(g.vao, g.vbo, g.ebo);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ui_vbo_);
    glDeleteVertexArrays(1, &ui_vao_);
    glDeleteProgram(mesh_program_);
    glDeleteProgram(ui_program_);
}

// With the caches emptied and the names zeroed, the destructor passes only 0, which GL's delete
// calls ignore. The programs are built in the constructor alone, so drawing again takes a new
// renderer.
void WebRenderer::abandon() {
    meshes_.clear();
    textures_.clear();
    mesh_program_ = ui_program_ = 0;
    ui_vao_ = ui_vbo_ = white_ = 0;
}

WebRenderer::GpuMesh& WebRenderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    // A new mesh can be allocated at the address of a dead one, so a matching key is not enough:
    // the weak owner must still lead to this very mesh. Otherwise the old buffers are released and
    // replaced.
    if (it != meshes_.end() && it->second.owner.lock() == mesh) return it->second;
    if (it != meshes_.end()) release(it->second.vao, it->second.vbo, it->second.ebo);
    GpuMesh g;
    g.owner = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so draw_meshes finds the indices by
    // binding g.vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    g.count = static_cast<GLsizei>(mesh->indices.size());
    return meshes_[mesh.get()] = g;
}

GLuint WebRenderer::sprite_texture(const std::shared_ptr<const Sprite>& sprite) {
    auto it = textures_.find(sprite.get());
    if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
    if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
    if (sprite->rgba.empty() || sprite->rgba.type() != CV_8UC4) return white_;
    GpuTexture t;
    t.owner = sprite;
    // make_texture reads the rows as one packed block, but a cv::Mat viewing part of a larger
    // image has gaps between its rows; clone packs them.
    cv::Mat rgba = sprite->rgba.isContinuous() ? sprite->rgba : sprite->rgba.clone();
    t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
    t.width = rgba.cols, t.height = rgba.rows;
    textures_[sprite.get()] = t;
    return t.id;
}

// Uploads only when the texture is new or its version differs from the uploaded one. Going from
// version 3 to 4 at 640 by 480 overwrites the existing storage; if the size also changes to 1280
// by 720, the storage is allocated anew under the same GL name.
GLuint WebRenderer::dynamic_texture(const std::shared_ptr<Texture>& texture) {
    if (texture->rgba.empty() || texture->rgba.type() != CV_8UC4) return white_;
    auto it = textures_.find(texture.get());
    const bool fresh = it == textures_.end() || it->second.owner.expired();
    if (!fresh && it->second.version == texture->version) return it->second.id;
    cv::Mat rgba = texture->rgba.isContinuous() ? texture->rgba : texture->rgba.clone();
    if (fresh) {
        if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
        GpuTexture t;
        t.owner = texture;
        t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
        t.version = texture->version;
        t.width = rgba.cols, t.height = rgba.rows;
        textures_[texture.get()] = t;
        return t.id;
    }
    GpuTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.width == rgba.cols && t.height == rgba.rows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rgba.cols, rgba.rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.cols, rgba.rows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data);
        t.width = rgba.cols, t.height = rgba.rows;
    }
    t.version = texture->version;
    return t.id;
}

void WebRenderer::collect_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.vao, it->second.vbo, it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebRenderer::draw_meshes(const MeshPass& pass) {
    glUseProgram(mesh_program_);
    glUniformMatrix4fv(mesh_u_.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(mesh_u_.proj, 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform3fv(mesh_u_.eye, 1, glm::value_ptr(pass.eye));
    // The shader's light arrays hold four entries, and a light needs both a direction and a
    // colour: 6 directions with 3 colours give 3 lights.
    const std::size_t lights =
        std::min<std::size_t>(4, std::min(pass.light_directions.size(), pass.light_colors.size()));
    glUniform1i(mesh_u_.lights, static_cast<GLint>(lights));
    if (lights > 0) {
        glUniform3fv(mesh_u_.light_dir, static_cast<GLsizei>(lights),
                     glm::value_ptr(pass.light_directions[0]));
        glUniform3fv(mesh_u_.light_color, static_cast<GLsizei>(lights),
                     glm::value_ptr(pass.light_colors[0]));
    }
    glEnable(GL_DEPTH_TEST);
    // Back faces are drawn too, because the fragment shader turns their normals towards the eye.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    for (const MeshDraw& m : pass.meshes) {
        if (!m.mesh || m.mesh->indices.empty()) continue;
        GpuMesh& g = gpu_mesh(m.mesh);
        glUniformMatrix4fv(mesh_u_.model, 1, GL_FALSE, glm::value_ptr(m.model));
        glUniform4fv(mesh_u_.color, 1, glm::value_ptr(m.color));
        glUniform1f(mesh_u_.specular, m.specular);
        // GLSL leaves pow(0, 0) undefined, so the exponent is kept at 1 or more.
        glUniform1f(mesh_u_.shininess, std::max(1.0f, m.shininess));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_DEPTH_TEST);
}

void WebRenderer::clear(const ClearCommand& c) {
    // glClear obeys the scissor rectangle, so a clip left on would clear only part of the canvas.
    // Clipping then stays off until the next ClipCommand with a rectangle.
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (c.color) {
        glClearColor(c.color->r, c.color->g, c.color->b, c.color->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (c.depth) {
        // The depth mask also governs glClear; with depth writes off the depth buffer would keep
        // its old values.
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void WebRenderer::draw(const DrawList& list) {
    const glm::ivec2 drawable = glm::max(list.drawable, glm::ivec2(1));
    glViewport(0, 0, drawable.x, drawable.y);
    for (const DrawCommand& cmd : list.commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, ClearCommand>) clear(c);
                if constexpr (std::is_same_v<T, MeshPass>) draw_meshes(c);
                if constexpr (std::is_same_v<T, UiBegin>) begin_ui(c);
                if constexpr (std::is_same_v<T, QuadCommand>) draw_quad(c);
                if constexpr (std::is_same_v<T, TextCommand>) draw_text(c, list.canvas_scale);
                if constexpr (std::is_same_v<T, ClipCommand>) clip(c, list);
            },
            cmd);
    }
    glDisable(GL_SCISSOR_TEST);
    // Every 60th call sweeps out entries whose owners are gone, so a dead asset's GPU memory can
    // linger for some frames.
    if (++frame_ % 60 == 0) collect_unused();
}

}  // namespace platform::web
