// The renderer's GPU copies of meshes, sprites and textures, keyed by their owners and freed
// when the owner is gone.
#include <cstddef>

#include "platform/gl/program.h"
#include "platform/gl/renderer.h"

namespace platform::gl {
namespace {

// A template because GpuMesh is a private type of Renderer and cannot be named here.
template <class GpuMesh>
void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
}

// Rows of an RGBA picture one after another, as GL reads them.
cv::Mat continuous(const cv::Mat& rgba) {
    // A view into a wider picture has gaps between its rows and is copied to close them. Otherwise
    // the result shares the source's pixels.
    return rgba.isContinuous() ? rgba : rgba.clone();
}

// The uploads read four bytes per pixel, so a picture of another type is refused and its callers
// use the white texture.
bool drawable_rgba(const cv::Mat& m) {
    return !m.empty() && m.type() == CV_8UC4;
}

}  // namespace

// The context must be current. After abandon the maps are empty and the names are 0, so these
// calls delete nothing.
Renderer::~Renderer() {
    for (auto& [k, g] : meshes_) release(g);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &ui_vbo_);
    glDeleteVertexArrays(1, &ui_vao_);
    glDeleteProgram(mesh_program_);
    glDeleteProgram(ui_program_);
}

Renderer::GpuMesh& Renderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    // The address alone is not enough, since a new mesh can be allocated where a freed one was. An
    // expired owner locks to null and so never equals the mesh asked for. A cached mesh is not
    // compared with its vertices again.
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
    // The index buffer binding is stored in the bound vertex array, so the array must be bound
    // first; drawing then needs only the array.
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
    // Overwrites a stale entry if there was one. References into a std::map survive later
    // insertions.
    return meshes_[mesh.get()] = g;
}

GLuint Renderer::sprite_texture(const std::shared_ptr<const Sprite>& sprite) {
    auto it = textures_.find(sprite.get());
    if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
    // The entry goes together with its texture, so the early return below cannot leave a deleted
    // name in the map.
    if (it != textures_.end()) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    // The fallback is not cached, so the picture is looked at again on the next draw.
    if (!drawable_rgba(sprite->rgba)) return white_;
    const cv::Mat rgba = continuous(sprite->rgba);
    GpuTexture t;
    t.owner = sprite;
    t.id = make_texture(rgba.cols, rgba.rows, rgba.data);
    t.width = rgba.cols, t.height = rgba.rows;
    textures_[sprite.get()] = t;
    return t.id;
}

// Uploads on first use or when the version differs from the one last uploaded; otherwise the
// cached name is returned as it is. New pixels therefore show only once the version changes.
GLuint Renderer::dynamic_texture(const std::shared_ptr<Texture>& texture) {
    if (!drawable_rgba(texture->rgba)) return white_;
    auto it = textures_.find(texture.get());
    const bool fresh = it == textures_.end() || it->second.owner.expired();
    if (!fresh && it->second.version == texture->version) return it->second.id;
    const cv::Mat rgba = continuous(texture->rgba);
    if (fresh) {
        // The entry belongs to an owner that is gone, and the assignment below would lose its
        // name.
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
    // The sizes stored in the entry decide between updating in place and new storage, so they are
    // replaced only after this call.
    update_texture(t.id, t.width, t.height, rgba.cols, rgba.rows, rgba.data);
    t.width = rgba.cols, t.height = rgba.rows;
    t.version = texture->version;
    return t.id;
}

// The entries hold weak pointers and keep no owner alive, so an expired one marks GPU memory
// nobody can ask for again. Erasing returns the next iterator, which is why the loops step by
// hand.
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

}  // namespace platform::gl
