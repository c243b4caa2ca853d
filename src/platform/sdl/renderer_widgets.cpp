/*
 * Draws the widget tree and the debug console as textured triangles in canvas units, with y up.
 * draw_canvases picks the canvases of one layer, and draw_node walks down from each, working out
 * rectangles from parent to child and handing images and texts to draw_image and draw_text. Both
 * gather vertices in batch_, which flush_quads sends in one draw call with a single texture and
 * color. ui_projection_ has to be set before a flush, so draw_canvases and draw_console set it
 * before they draw.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/debug_console.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_layout.h"

namespace platform::sdl {

// The corners must go round the outline in order, because the two triangles share the diagonal
// from corner 0 to corner 2. The quad is sent at once, so batch_ is empty again on return.
void Renderer::quad(const glm::vec2 c[4], const glm::vec2 uv[4], GLuint texture, glm::vec4 color,
                    bool alpha_texture) {
    for (int i : {0, 1, 2, 0, 2, 3})
        batch_.insert(batch_.end(), {c[i].x, c[i].y, uv[i].x, uv[i].y});
    flush_quads(texture, color, alpha_texture);
}

void Renderer::flush_quads(GLuint texture, glm::vec4 color, bool alpha_texture) {
    // Lets draw_text flush freely, even before it has gathered a glyph.
    if (batch_.empty()) return;
    glUseProgram(ui_program_);
    glUniformMatrix4fv(glGetUniformLocation(ui_program_, "u_proj"), 1, GL_FALSE,
                       glm::value_ptr(ui_projection_));
    glUniform4fv(glGetUniformLocation(ui_program_, "u_color"), 1, glm::value_ptr(color));
    glUniform1i(glGetUniformLocation(ui_program_, "u_alpha_texture"), alpha_texture ? 1 : 0);
    glUniform1i(glGetUniformLocation(ui_program_, "u_tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
                 batch_.data(), GL_STREAM_DRAW);
    // Four floats make a vertex, so a single quad has 24 floats and 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / 4));
    batch_.clear();
}

void Renderer::draw_image(const Image& image, const Rect& r, glm::vec4 color) {
    if (color.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    // An image with neither texture nor sprite is a plain rectangle in its color; with both, the
    // texture wins.
    GLuint tex = white_;
    // Sprites are stored top row first, code-filled textures bottom row first.
    float v_bottom = 0, v_top = 1;
    if (image.texture) {
        tex = dynamic_texture(image.texture);
    } else if (image.sprite) {
        tex = sprite_texture(image.sprite);
        v_bottom = 1, v_top = 0;
    }
    const glm::vec2 centre = r.center();
    const glm::vec2 h = r.size * 0.5f;
    glm::vec2 c[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    const float a = glm::radians(image.rotation);
    // Turns the corners about the centre, counterclockwise for positive degrees: at 90, the offset
    // (10, 0) becomes (0, 10).
    for (glm::vec2& p : c)
        p = centre +
            glm::vec2(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
    const glm::vec2 uv[4] = {{0, v_bottom}, {1, v_bottom}, {1, v_top}, {0, v_top}};
    quad(c, uv, tex, color, false);
}

void Renderer::draw_text(const Text& text, const Rect& r, glm::vec4 tint, float scale) {
    if (!fonts_->ok() || text.text.empty()) return;
    const auto runs = parse_rich_text(text.text);
    // Glyphs are rendered at their size on the screen, so they stay sharp: size 24 at scale 1.5
    // gives 36 pixels. The lower bound equals the one in FontAtlas::glyph.
    auto pixels = [scale](float size) {
        return std::max(4, static_cast<int>(std::lround(size * scale)));
    };
    // Layout works in canvas units, so pixel advances are divided by the scale. A character that
    // cannot be drawn still takes half its font size.
    auto advance = [&](char32_t cp, float size) {
        const Glyph* g = fonts_->glyph(cp, pixels(size));
        return g ? g->advance / scale : size * 0.5f;
    };
    // Measuring also renders the glyphs into the atlas, so the drawing loop below looks up what is
    // already cached.
    const int generation = fonts_->generation();
    TextBlock block = layout_text(runs, text.font_size, text.color, r.size.x, text.align, advance);
    if (fonts_->generation() != generation) {
        // The atlas started over while measuring; measure once more against the new one.
        block = layout_text(runs, text.font_size, text.color, r.size.x, text.align, advance);
    }
    // Centres the block in the rectangle: with the centre at 100 and a block 40 high, the top lies
    // at 120.
    const float top = r.center().y + block.size.y * 0.5f;  // canvas y of the block's top
    glm::vec4 current(-1);
    for (const PlacedGlyph& pg : block.glyphs) {
        const Glyph* g = fonts_->glyph(pg.codepoint, pixels(pg.size));
        if (!g || g->width == 0) continue;
        const glm::vec4 color = pg.color * tint;
        // The color is a uniform, so a change of color ends the batch: runs in red, red and blue
        // take two draw calls. The first flush finds nothing gathered and returns.
        if (color != current) {
            flush_quads(fonts_->texture(), current, true);
            current = color;
        }
        const float x0 = r.min.x + pg.pen.x + g->bearing_x / scale;
        // pen.y counts down from the top of the block, while canvas y goes up. With top 120, pen.y
        // 30, bearing_y 24 and scale 2, the glyph's upper edge is at 120 - 30 + 12 = 102.
        const float y_top = top - pg.pen.y + g->bearing_y / scale;
        const float x1 = x0 + g->width / scale;
        const float y_bottom = y_top - g->height / scale;
        const float quad_vertices[6][4] = {
            {x0, y_bottom, g->u0, g->v1}, {x1, y_bottom, g->u1, g->v1}, {x1, y_top, g->u1, g->v0},
            {x0, y_bottom, g->u0, g->v1}, {x1, y_top, g->u1, g->v0},    {x0, y_top, g->u0, g->v0}};
        for (const auto& v : quad_vertices) batch_.insert(batch_.end(), v, v + 4);
    }
    flush_quads(fonts_->texture(), current, true);
}

void Renderer::draw_node(Node& node, const Rect& parent, float dim, glm::vec4 disabled,
                         glm::ivec2 drawable) {
    // Hides the whole subtree, since the children are reached only through this call.
    if (!node.active_self()) return;
    Rect r = parent;
    if (auto* rt = node.get_component<RectTransform>())
        r = rt->compute(parent, glm::vec2(node.local_scale()));
    // The tint is passed by value, so it reaches this node and its descendants but not its
    // siblings. Nested disabled nodes multiply: 0.5 inside 0.5 gives 0.25.
    if (auto* sel = node.get_component<Selectable>(); sel && !sel->interactable)
        disabled *= sel->disabled_tint;
    const float scale = Canvas::scale_for(drawable);
    for (const auto& c : node.components()) {
        if (auto* img = dynamic_cast<Image*>(c.get())) draw_image(*img, r, img->color * disabled);
        if (auto* txt = dynamic_cast<Text*>(c.get())) draw_text(*txt, r, disabled, scale);
    }
    // Children come after the node's own components and so cover them.
    for (std::size_t i = 0; i < node.child_count(); ++i)
        draw_node(node.child(i), r, dim, disabled, drawable);
}

void Renderer::draw_canvases(Scene& scene, glm::ivec2 drawable, bool background) {
    std::vector<Canvas*> canvases = scene.root().find_components<Canvas>(false);
    // The stable sort leaves canvases of equal order as the search found them, so their overlap
    // does not change from frame to frame.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    const Rect screen = Canvas::rect_for(drawable);
    ui_projection_ = glm::ortho(0.0f, screen.size.x, 0.0f, screen.size.y, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the color factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (Canvas* c : canvases) {
        // Negative orders belong to the background pass and the rest, from 0 up, to the other, so
        // a canvas is drawn in just one of them.
        if ((c->sort_order < 0) != background) continue;
        Node& root = c->node();
        // A canvas inside another one is drawn with its parent.
        if (root.parent() && canvas_of(*root.parent())) continue;
        for (const auto& comp : root.components())
            if (auto* img = dynamic_cast<Image*>(comp.get())) draw_image(*img, screen, img->color);
        for (std::size_t i = 0; i < root.child_count(); ++i)
            draw_node(root.child(i), screen, 1, glm::vec4(1), drawable);
    }
}

void Renderer::draw_console(Scene& scene, glm::ivec2 drawable) {
    auto* console = scene.find_component<DebugConsole>();
    if (!console || !console->visible) return;
    const Rect screen = Canvas::rect_for(drawable);
    ui_projection_ = glm::ortho(0.0f, screen.size.x, 0.0f, screen.size.y, -1.0f, 1.0f);
    glEnable(GL_BLEND);
    // Covers the upper 40 percent: on a canvas 1000 high, from y 600 to 1000.
    const Rect panel{{0, screen.size.y * 0.6f}, {screen.size.x, screen.size.y * 0.4f}};
    Image shade;
    shade.color = {0, 0, 0, 0.7f};
    draw_image(shade, panel, shade.color);
    Text t;
    t.font_size = 24;
    t.align = TextAlign::Left;
    t.color = {0.8f, 1, 0.8f, 1};
    const auto lines = console->lines();
    // Shows the last 20 lines, so 50 lines start at 30. The test also keeps the unsigned
    // subtraction from wrapping on a short list.
    const std::size_t from = lines.size() > 20 ? lines.size() - 20 : 0;
    for (std::size_t i = from; i < lines.size(); ++i) t.text += lines[i] + "\n";
    draw_text(t, panel, glm::vec4(1), Canvas::scale_for(drawable));
}

}  // namespace platform::sdl
