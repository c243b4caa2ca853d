/*
 * Walks a draw list in order and turns each command into GL calls, with the mesh side and the
 * frame loop here. Quads and glyphs are not drawn at once but gathered in a batch, so code that
 * changes state they depend on calls flush_quads first. Mesh passes and the UI share one context
 * and set the depth, culling, blending and scissor state they need on entry. Mesh buffers come
 * from a cache that is swept every 60th draw.
 */
#include "platform/gl/renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/program.h"
#include "platform/gl/shaders.h"

namespace platform::gl {

Renderer::Renderer(GlyphAtlas& glyphs) : glyphs_(&glyphs) {
    mesh_program_ = build_program(kMeshVertex, kMeshFragment);
    try {
        ui_program_ = build_program(kUiVertex, kUiFragment);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first program is deleted
        // by hand.
        glDeleteProgram(mesh_program_);
        throw;
    }
    const auto m = [&](const char* name) { return glGetUniformLocation(mesh_program_, name); };
    // The order must match the fields of MeshUniforms, since they are filled by position. A
    // uniform the driver dropped gives -1, which glUniform calls ignore.
    mesh_u_ = {m("u_model"),       m("u_normal_matrix"), m("u_view"),     m("u_proj"),
               m("u_color"),       m("u_eye"),           m("u_lights"),   m("u_light_to"),
               m("u_light_color"), m("u_specular"),      m("u_shininess")};
    const auto u = [&](const char* name) { return glGetUniformLocation(ui_program_, name); };
    ui_u_ = {u("u_proj"), u("u_alpha_texture"), u("u_tex")};
    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    // A vertex is 32 bytes: position at 0, uv at 8, colour at 16. This must agree with what
    // batch_quad appends and with the attribute locations in kUiVertex.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    // Multiplying by white leaves the vertex colour as it is, so untextured quads use the same
    // shader and can share a batch.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white);
}

// GL ignores the name 0 in delete calls, so the destructor can still run afterwards without
// touching objects of another context.
void Renderer::abandon() {
    meshes_.clear();
    textures_.clear();
    mesh_program_ = ui_program_ = 0;
    ui_vao_ = ui_vbo_ = white_ = 0;
}

void Renderer::draw_meshes(const MeshPass& pass) {
    // Quads queued before this pass must be drawn under it, with the state they were queued for.
    flush_quads();
    glUseProgram(mesh_program_);
    glUniformMatrix4fv(mesh_u_.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(mesh_u_.proj, 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform3fv(mesh_u_.eye, 1, glm::value_ptr(pass.eye));
    // Limited by the shader's arrays of 4 and by the shorter list: 6 directions with 3 colours
    // give 3 lights.
    const std::size_t lights =
        std::min<std::size_t>(4, std::min(pass.light_directions.size(), pass.light_colors.size()));
    glUniform1i(mesh_u_.lights, static_cast<GLint>(lights));
    if (lights > 0) {
        std::array<glm::vec3, 4> towards{};
        for (std::size_t i = 0; i < lights; ++i)
            towards[i] = -glm::normalize(pass.light_directions[i]);
        glUniform3fv(mesh_u_.light_to, static_cast<GLsizei>(lights), glm::value_ptr(towards[0]));
        glUniform3fv(mesh_u_.light_color, static_cast<GLsizei>(lights),
                     glm::value_ptr(pass.light_colors[0]));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Nearest first: hidden fragments then fail the depth test before they are shaded,
    // which is most of the cost on a software renderer. The depth test keeps the picture.
    order_.clear();
    for (std::size_t i = 0; i < pass.meshes.size(); ++i) {
        const MeshDraw& m = pass.meshes[i];
        if (!m.mesh || m.mesh->indices.empty()) continue;
        const glm::vec4 centre = pass.view * m.model[3];  // the origin of the mesh
        // The eye looks along negative z, so a mesh 5 units ahead has z = -5 and gets the key 5.
        // The index is kept because skipped meshes leave gaps.
        order_.push_back({-centre.z, i});
    }
    // Stable, so meshes at equal distance keep the order of the pass.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, index] : order_) {
        const MeshDraw& m = pass.meshes[index];
        GpuMesh& g = gpu_mesh(m.mesh);
        // Only the side a mesh's triangles wind counter-clockwise on is drawn. The view's z
        // flip turns that clockwise on the screen; a mirroring model matrix turns it back.
        const bool mirrored = glm::determinant(glm::mat3(pass.view * m.model)) > 0;
        glCullFace(mirrored ? GL_BACK : GL_FRONT);
        glUniformMatrix4fv(mesh_u_.model, 1, GL_FALSE, glm::value_ptr(m.model));
        // The inverse transpose keeps normals perpendicular to their faces under uneven scaling: a
        // scale of (2, 1, 1) turns into (0.5, 1, 1) for normals. The shader restores the length.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m.model)));
        glUniformMatrix3fv(mesh_u_.normal_matrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4fv(mesh_u_.color, 1, glm::value_ptr(m.color));
        glUniform1f(mesh_u_.specular, m.specular);
        // GLSL leaves pow undefined for base 0 with an exponent of 0 or less, which a face turned
        // away from the highlight would reach.
        glUniform1f(mesh_u_.shininess, std::max(1.0f, m.shininess));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++draw_calls_;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Renderer::clear(const ClearCommand& c) {
    flush_quads();
    // The scissor rectangle limits glClear too, so a clip left on would clear only part of the
    // frame.
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (c.color) {
        glClearColor(c.color->r, c.color->g, c.color->b, c.color->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (c.depth) {
        // A depth buffer masked off for writing is not cleared either.
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Renderer::draw(const DrawList& list) {
    // A zero or negative size is raised to 1 in each direction.
    const glm::ivec2 drawable = glm::max(list.drawable, glm::ivec2(1));
    glViewport(0, 0, drawable.x, drawable.y);
    draw_calls_ = 0;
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
    // The last batch has no following command to push it out.
    flush_quads();
    glDisable(GL_SCISSOR_TEST);
    // Runs after the final flush, when no queued quad refers to a cached texture any more.
    if (++frame_ % 60 == 0) collect_unused();
}

}  // namespace platform::gl
