#include "platform/sdl/renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/scene_camera.h"

namespace platform::sdl {
namespace {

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
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white);
    fonts_ = std::make_unique<FontAtlas>();
}

Renderer::~Renderer() {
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

GLuint Renderer::sprite_texture(const std::shared_ptr<const Sprite>& sprite) {
    auto it = textures_.find(sprite.get());
    if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
    if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
    GpuTexture t;
    t.owner = sprite;
    cv::Mat rgba = sprite->rgba.isContinuous() ? sprite->rgba : sprite->rgba.clone();
    t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
    textures_[sprite.get()] = t;
    return t.id;
}

GLuint Renderer::dynamic_texture(const std::shared_ptr<Texture>& texture) {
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
        textures_[texture.get()] = t;
        return t.id;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.cols, rgba.rows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data);
    it->second.version = texture->version;
    return it->second.id;
}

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

void Renderer::draw_meshes(Scene& scene, const SceneCamera& camera, glm::ivec2 drawable) {
    const float aspect =
        static_cast<float>(drawable.x) / static_cast<float>(std::max(1, drawable.y));
    // Scene space looks along +z; GL's eye space along -z: flip z once, here.
    const glm::mat4 cam_world = glm::translate(glm::mat4(1), camera.node().world_position()) *
                                glm::mat4_cast(camera.node().world_rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cam_world);
    const glm::mat4 proj = camera.projection(aspect);
    glUseProgram(mesh_program_);
    glUniformMatrix4fv(loc(mesh_program_, "u_view"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(loc(mesh_program_, "u_proj"), 1, GL_FALSE, glm::value_ptr(proj));
    const glm::vec3 eye = camera.node().world_position();
    glUniform3fv(loc(mesh_program_, "u_eye"), 1, glm::value_ptr(eye));

    std::vector<glm::vec3> dirs, colors;
    for (Light* l : scene.root().find_components<Light>(false)) {
        if (dirs.size() == 4) break;
        dirs.push_back(l->node().world_rotation() * glm::vec3(0, 0, 1));
        colors.push_back(l->color * l->intensity);
    }
    if (dirs.empty()) {
        // A key light from above the camera's left and a soft fill from the right.
        const glm::quat r = camera.node().world_rotation();
        dirs = {r * glm::normalize(glm::vec3(0.4f, -0.6f, 1.0f)),
                r * glm::normalize(glm::vec3(-0.6f, 0.2f, 1.0f))};
        colors = {glm::vec3(0.75f), glm::vec3(0.3f)};
    }
    glUniform1i(loc(mesh_program_, "u_lights"), static_cast<GLint>(dirs.size()));
    glUniform3fv(loc(mesh_program_, "u_light_dir"), static_cast<GLsizei>(dirs.size()),
                 glm::value_ptr(dirs[0]));
    glUniform3fv(loc(mesh_program_, "u_light_color"), static_cast<GLsizei>(colors.size()),
                 glm::value_ptr(colors[0]));

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (MeshRenderer* mr : scene.root().find_components<MeshRenderer>(false)) {
        if (!mr->mesh || mr->mesh->indices.empty()) continue;
        const Material fallback;
        const Material& m = mr->material ? *mr->material : fallback;
        GpuMesh& g = gpu_mesh(mr->mesh);
        const glm::mat4 model = mr->node().world_matrix();
        glUniformMatrix4fv(loc(mesh_program_, "u_model"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform4fv(loc(mesh_program_, "u_color"), 1, glm::value_ptr(m.color));
        glUniform1f(loc(mesh_program_, "u_specular"), m.specular);
        glUniform1f(loc(mesh_program_, "u_shininess"), std::max(1.0f, m.shininess));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_DEPTH_TEST);
}

void Renderer::draw(Runtime& runtime, glm::ivec2 drawable) {
    drawable = glm::max(drawable, glm::ivec2(1));
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Scene& scene = runtime.scene();
    std::vector<SceneCamera*> cameras = scene.root().find_components<SceneCamera>(false);
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const SceneCamera* a, const SceneCamera* b) { return a->depth < b->depth; });
    bool background_drawn = false;
    for (SceneCamera* cam : cameras) {
        if (cam->clears && cam->background.a > 0) {
            glClearColor(cam->background.r, cam->background.g, cam->background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (!background_drawn) {
            draw_canvases(scene, drawable, true);
            background_drawn = true;
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        if (cam->draws_meshes) draw_meshes(scene, *cam, drawable);
    }
    if (!background_drawn) draw_canvases(scene, drawable, true);
    draw_canvases(scene, drawable, false);
    draw_console(scene, drawable);
    if (++frame_ % 60 == 0) collect_unused();
}

}  // namespace platform::sdl
