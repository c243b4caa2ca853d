// The 2D commands of a draw list: quads, glyph runs and clip rectangles.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/renderer.h"

namespace platform::gl {

// Draws the batch with the projection, blending and scissor in force now, not those at queueing
// time; callers must flush before changing them. The batch counts 8 floats per vertex, so two
// quads are 96 floats and 12 vertices.
void Renderer::flush_quads() {
    if (batch_.empty()) return;
    glUseProgram(ui_program_);
    glUniformMatrix4fv(ui_u_.proj, 1, GL_FALSE, glm::value_ptr(ui_projection_));
    glUniform1i(ui_u_.alpha_texture, batch_alpha_ ? 1 : 0);
    glUniform1i(ui_u_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_texture_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / 8));
    ++draw_calls_;
    batch_.clear();
}

void Renderer::batch_quad(GLuint texture, bool alpha_texture,
                          const std::array<glm::vec2, 4>& corners,
                          const std::array<glm::vec2, 4>& uvs, glm::vec4 color) {
    // The flag is compared as well as the texture because it is a uniform, one value for the whole
    // draw call.
    if (texture != batch_texture_ || alpha_texture != batch_alpha_) {
        flush_quads();
        batch_texture_ = texture;
        batch_alpha_ = alpha_texture;
    }
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from the first corner to the third.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const auto k = static_cast<std::size_t>(i);
        batch_.insert(batch_.end(), {corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, color.r,
                                     color.g, color.b, color.a});
    }
}

// Sets up canvas coordinates with the origin at the bottom left and y upwards. Quads already
// queued are drawn first, as they belong to the previous projection.
void Renderer::begin_ui(const UiBegin& ui) {
    flush_quads();
    ui_projection_ = glm::ortho(0.0f, ui.canvas_size.x, 0.0f, ui.canvas_size.y, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that drawing over an opaque frame keeps it opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// A texture takes precedence over a sprite; with neither, the quad is plain colour.
void Renderer::draw_quad(const QuadCommand& q) {
    GLuint tex = white_;
    if (q.source.texture)
        tex = dynamic_texture(q.source.texture);
    else if (q.source.sprite)
        tex = sprite_texture(q.source.sprite);
    batch_quad(tex, false, q.corners, q.uvs, q.color);
}

void Renderer::draw_text(const TextCommand& t, float scale) {
    if (!glyphs_->ok() || scale <= 0) return;
    int generation = glyphs_->generation();
    for (const GlyphQuad& gq : t.glyphs) {
        const Glyph* g = glyphs_->glyph(gq.codepoint, gq.pixels);
        // The atlas started over: the glyphs batched so far point at bitmaps now gone.
        if (glyphs_->generation() != generation) {
            // Only a glyph batch is dropped; queued colour quads do not use the atlas and stay.
            if (batch_alpha_) batch_.clear();
            generation = glyphs_->generation();
        }
        // A glyph without pixels needs no quad, and the position of the next one comes from its
        // own origin.
        if (!g || g->width == 0) continue;
        // Glyph measures are in pixels, the batch in canvas units: at scale 2 a glyph 10 pixels
        // wide covers 5 units.
        const float x0 = gq.origin.x + g->bearing_x / scale;
        const float y_top = gq.origin.y + g->bearing_y / scale;
        const float x1 = x0 + g->width / scale;
        const float y_bottom = y_top - g->height / scale;
        batch_quad(glyphs_->texture(), true,
                   {{{x0, y_bottom}, {x1, y_bottom}, {x1, y_top}, {x0, y_top}}},
                   {{{g->u0, g->v1}, {g->u1, g->v1}, {g->u1, g->v0}, {g->u0, g->v0}}}, gq.color);
    }
}

void Renderer::clip(const ClipCommand& c, const DrawList& list) {
    // Queued quads must still be cut by the previous rectangle.
    flush_quads();
    if (!c.rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Canvas units to drawable pixels, rounded outward.
    const float s = list.canvas_scale;
    // At scale 1.5, a span from 1 to 3 becomes 1.5 to 4.5 and then pixels 1 to 5. Both canvas and
    // scissor count y from the bottom, so nothing is flipped.
    const glm::ivec2 lo(glm::floor(c.rect->min * s)), hi(glm::ceil(c.rect->max() * s));
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error and would leave the old rectangle in force.
    glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

}  // namespace platform::gl
