/*
 * Plays a draw list back as OpenGL calls, in list order, with one shader program for lit meshes
 * and one for flat 2D triangles. Meshes and images are uploaded the first time they are drawn and
 * then found again by the address of their source object. Each cache entry holds only a weak
 * reference, so it never keeps the source alive, and it also shows when an address has passed to a
 * new object. Entries whose source is gone are freed now and then at the end of a frame. The
 * OpenGL context must be current from construction through destruction.
 */
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform::sdl {
namespace {

// Normals go through the inverse transpose of the model matrix, which keeps them perpendicular to
// the surface under uneven scaling.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model, u_view, u_proj;
out vec3 v_world;
out vec3 v_normal;
void main() {
    vec4 w = u_model * vec4(a_pos, 1.0);
    v_world = w.xyz;
    v_normal = mat3(transpose(inverse(u_model))) * a_normal;
    gl_Position = u_proj * u_view * w;
})";

// A normal that faces away from the eye is flipped, so both sides of a surface are lit; this goes
// with draw_meshes turning culling off. Light directions point the way the light travels, hence
// the minus sign. The sum starts at 0.32, so a face that no light reaches still shows about a
// third of its color.
const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
uniform vec4 u_color;
uniform vec3 u_eye;
uniform int u_lights;
uniform vec3 u_light_dir[4];
uniform vec3 u_light_color[4];
uniform float u_specular, u_shininess;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 view = normalize(u_eye - v_world);
    if (dot(n, view) < 0.0) n = -n;
    vec3 light = vec3(0.32);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < u_lights; ++i) {
        vec3 l = -normalize(u_light_dir[i]);
        light += u_light_color[i] * max(dot(n, l), 0.0);
        vec3 h = normalize(l + view);
        shine += u_light_color[i] * pow(max(dot(n, h), 0.0), u_shininess) * u_specular;
    }
    o_color = vec4(u_color.rgb * light + shine, u_color.a);
})";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
uniform mat4 u_proj;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
})";

// The glyph atlas has only a red channel, which serves as coverage: the color comes from the
// uniform and the red value scales its alpha. Other textures are multiplied by the color as a
// whole.
const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_tex;
uniform vec4 u_color;
uniform int u_alpha_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    o_color = u_alpha_texture == 1 ? vec4(u_color.rgb, u_color.a * t.r) : t * u_color;
})";

// Yields -1 for a name the linked program does not use, and OpenGL ignores uniforms set at -1.
GLint loc(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// Frees the buffers of an uploaded mesh.
template <class GpuMesh>
void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
}

}  // namespace

Renderer::Renderer() {
    mesh_program_ = build_program(kMeshVertex, kMeshFragment);
    ui_program_ = build_program(kUiVertex, kUiFragment);
    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glEnableVertexAttribArray(0);
    // A vertex is four floats, x, y, u, v: the stride is 16 bytes and the texture coordinates
    // begin at byte 8. The code that fills batch_ must keep this layout.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    // One white texel lets plain rectangles use the textured shader, since white times the color
    // is the color.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white);
    fonts_ = std::make_unique<FontAtlas>();
}

Renderer::~Renderer() {
    // The font atlas is a member and is destroyed after this body, so the context has to outlive
    // the whole object.
    for (auto& [k, m] : meshes_) release(m);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ui_vbo_);
    glDeleteVertexArrays(1, &ui_vao_);
    glDeleteProgram(mesh_program_);
    glDeleteProgram(ui_program_);
}

Renderer::GpuMesh& Renderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    // A new mesh can get the address of a destroyed one. The weak owner tells them apart: for a
    // dead mesh lock() gives null, which differs from the mesh asked for, and the old buffers are
    // released before the new upload.
    if (it != meshes_.end() && it->second.owner.lock() == mesh) return it->second;
    if (it != meshes_.end()) release(it->second);
    GpuMesh g;
    g.owner = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already; draw_meshes then binds
    // only the vertex array.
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
    // The returned reference stays valid while other meshes are added, as std::map does not move
    // its elements.
    return meshes_[mesh.get()] = g;
}

GLuint Renderer::sprite_texture(const std::shared_ptr<const Sprite>& sprite) {
    auto it = textures_.find(sprite.get());
    // A live owner under this address can only be the same sprite. Its pixels are not compared, so
    // changes made to a sprite after its first upload do not show.
    if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
    if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
    GpuTexture t;
    t.owner = sprite;
    // A view into a larger image has gaps between its rows, while the upload reads them as one
    // packed block; clone() closes the gaps.
    cv::Mat rgba = sprite->rgba.isContinuous() ? sprite->rgba : sprite->rgba.clone();
    t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
    textures_[sprite.get()] = t;
    return t.id;
}

GLuint Renderer::dynamic_texture(const std::shared_ptr<Texture>& texture) {
    // Without pixels in four 8-bit channels there is nothing to upload, and the white texel stands
    // in.
    if (texture->rgba.empty() || texture->rgba.type() != CV_8UC4) return white_;
    auto it = textures_.find(texture.get());
    const bool fresh = it == textures_.end() || it->second.owner.expired();
    // Whoever changes the pixels must also change the version, or the old upload stays in use.
    if (!fresh && it->second.version == texture->version) return it->second.id;
    cv::Mat rgba = texture->rgba.isContinuous() ? texture->rgba : texture->rgba.clone();
    if (fresh) {
        if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
        GpuTexture t;
        t.owner = texture;
        t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
        t.version = texture->version;
        textures_[texture.get()] = t;
        return t.id;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates the storage anew under the same id, so the image may have changed size, while the
    // filter and wrap settings remain.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.cols, rgba.rows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data);
    it->second.version = texture->version;
    return it->second.id;
}

// Frees GPU copies whose source object is gone. A weak owner cannot do that by itself, so without
// this pass the copies would pile up until the renderer is destroyed.
void Renderer::collect_unused() {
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
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::draw_meshes(const MeshPass& pass) {
    glUseProgram(mesh_program_);
    glUniformMatrix4fv(loc(mesh_program_, "u_view"), 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(loc(mesh_program_, "u_proj"), 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform3fv(loc(mesh_program_, "u_eye"), 1, glm::value_ptr(pass.eye));
    // The shader arrays hold four lights, and a light needs both a direction and a color: 6
    // directions with 3 colors give 3 lights. With none, the block below is skipped, as element 0
    // would not exist.
    const std::size_t lights =
        std::min<std::size_t>(4, std::min(pass.light_directions.size(), pass.light_colors.size()));
    glUniform1i(loc(mesh_program_, "u_lights"), static_cast<GLint>(lights));
    if (lights > 0) {
        glUniform3fv(loc(mesh_program_, "u_light_dir"), static_cast<GLsizei>(lights),
                     glm::value_ptr(pass.light_directions[0]));
        glUniform3fv(loc(mesh_program_, "u_light_color"), static_cast<GLsizei>(lights),
                     glm::value_ptr(pass.light_colors[0]));
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    for (const MeshDraw& m : pass.meshes) {
        if (!m.mesh || m.mesh->indices.empty()) continue;
        GpuMesh& g = gpu_mesh(m.mesh);
        glUniformMatrix4fv(loc(mesh_program_, "u_model"), 1, GL_FALSE, glm::value_ptr(m.model));
        glUniform4fv(loc(mesh_program_, "u_color"), 1, glm::value_ptr(m.color));
        glUniform1f(loc(mesh_program_, "u_specular"), m.specular);
        // In GLSL, pow(0, 0) is undefined, so the exponent is kept at 1 or more.
        glUniform1f(loc(mesh_program_, "u_shininess"), std::max(1.0f, m.shininess));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_DEPTH_TEST);
}

void Renderer::clear(const ClearCommand& c) {
    // glClear obeys the scissor test, so a clip left on would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (c.color) {
        glClearColor(c.color->r, c.color->g, c.color->b, c.color->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (c.depth) {
        glClearDepth(1);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Renderer::draw(const DrawList& list) {
    const glm::ivec2 drawable = glm::max(list.drawable, glm::ivec2(1));
    glViewport(0, 0, drawable.x, drawable.y);
    for (const DrawCommand& cmd : list.commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The tests run at compile time for each command type, so exactly the matching
                // call is compiled in; a type without a line here would be passed over silently.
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
    // Runs on frames 60, 120 and so on, which spares most frames the walk through both caches.
    if (++frame_ % 60 == 0) collect_unused();
}

}  // namespace platform::sdl
