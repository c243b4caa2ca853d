// The 2D commands of a draw list: quads, glyph runs and clip rectangles.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/renderer.h"

namespace platform::gl {

void Renderer::flush_quads(GLuint texture, glm::vec4 color, bool alpha_texture) {
    if (batch_.empty()) return;
    glUseProgram(ui_program_);
    glUniformMatrix4fv(ui_u_.proj, 1, GL_FALSE, glm::value_ptr(ui_projection_));
    glUniform4fv(ui_u_.color, 1, glm::value_ptr(color));
    glUniform1i(ui_u_.alpha_texture, alpha_texture ? 1 : 0);
    glUniform1i(ui_u_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / 4));
    batch_.clear();
}

void Renderer::begin_ui(const UiBegin& ui) {
    ui_projection_ = glm::ortho(0.0f, ui.canvas_size.x, 0.0f, ui.canvas_size.y, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::draw_quad(const QuadCommand& q) {
    GLuint tex = white_;
    if (q.source.texture)
        tex = dynamic_texture(q.source.texture);
    else if (q.source.sprite)
        tex = sprite_texture(q.source.sprite);
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        batch_.insert(batch_.end(), {q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y});
    }
    flush_quads(tex, q.color, false);
}

void Renderer::draw_text(const TextCommand& t, float scale) {
    if (!glyphs_->ok() || scale <= 0) return;
    glm::vec4 current(-1);
    int generation = glyphs_->generation();
    for (const GlyphQuad& gq : t.glyphs) {
        const Glyph* g = glyphs_->glyph(gq.codepoint, gq.pixels);
        // The atlas started over: the glyphs batched so far point at bitmaps now gone.
        if (glyphs_->generation() != generation) {
            batch_.clear();
            generation = glyphs_->generation();
        }
        if (!g || g->width == 0) continue;
        if (gq.color != current) {
            flush_quads(glyphs_->texture(), current, true);
            current = gq.color;
        }
        const float x0 = gq.origin.x + g->bearing_x / scale;
        const float y_top = gq.origin.y + g->bearing_y / scale;
        const float x1 = x0 + g->width / scale;
        const float y_bottom = y_top - g->height / scale;
        const float quad_vertices[6][4] = {
            {x0, y_bottom, g->u0, g->v1}, {x1, y_bottom, g->u1, g->v1}, {x1, y_top, g->u1, g->v0},
            {x0, y_bottom, g->u0, g->v1}, {x1, y_top, g->u1, g->v0},    {x0, y_top, g->u0, g->v0}};
        for (const auto& v : quad_vertices) batch_.insert(batch_.end(), v, v + 4);
    }
    flush_quads(glyphs_->texture(), current, true);
}

void Renderer::clip(const ClipCommand& c, const DrawList& list) {
    if (!c.rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Canvas units to drawable pixels, rounded outward.
    const float s = list.canvas_scale;
    const glm::ivec2 lo(glm::floor(c.rect->min * s)), hi(glm::ceil(c.rect->max() * s));
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

}  // namespace platform::gl
