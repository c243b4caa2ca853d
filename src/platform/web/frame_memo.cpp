/*
 * Compares a new draw list with the remembered one and tells whether it would paint the same
 * picture. repeats() is the way in: same() walks both lists side by side and stops at the first
 * difference, and remember() then replaces the stored copy. Texture versions are stored apart from
 * the list, as same() needs the value each had when the list was remembered.
 */
#include "platform/web/frame_memo.h"

#include <type_traits>
#include <variant>

namespace platform::web {
namespace {

// Two absent rectangles are equal, but an absent one differs from a present one, even if that one
// covers the whole canvas.
bool same_rect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->size == b->size);
}

bool same_command(const ClearCommand& a, const ClearCommand& b) {
    return a.color == b.color && a.depth == b.depth;
}

bool same_command(const MeshPass& a, const MeshPass& b) {
    if (a.view != b.view || a.projection != b.projection || a.eye != b.eye ||
        a.light_directions != b.light_directions || a.light_colors != b.light_colors ||
        a.meshes.size() != b.meshes.size())
        return false;
    // The sizes were found equal above, so i is valid in both lists. Order counts: the same meshes
    // in another order are a difference.
    for (std::size_t i = 0; i < a.meshes.size(); ++i) {
        const MeshDraw& x = a.meshes[i];
        const MeshDraw& y = b.meshes[i];
        if (x.mesh != y.mesh || x.model != y.model || x.color != y.color ||
            x.specular != y.specular || x.shininess != y.shininess)
            return false;
    }
    return true;
}

bool same_command(const UiBegin& a, const UiBegin& b) {
    return a.canvas_size == b.canvas_size;
}

bool same_command(const QuadCommand& a, const QuadCommand& b) {
    return a.corners == b.corners && a.uvs == b.uvs && a.color == b.color &&
           a.source.sprite == b.source.sprite && a.source.texture == b.source.texture;
}

bool same_command(const TextCommand& a, const TextCommand& b) {
    if (a.glyphs.size() != b.glyphs.size()) return false;
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        const GlyphQuad& x = a.glyphs[i];
        const GlyphQuad& y = b.glyphs[i];
        if (x.codepoint != y.codepoint || x.pixels != y.pixels || x.origin != y.origin ||
            x.color != y.color)
            return false;
    }
    return true;
}

bool same_command(const ClipCommand& a, const ClipCommand& b) {
    return same_rect(a.rect, b.rect);
}

}  // namespace

bool FrameMemo::repeats(const DrawList& list) {
    if (known_ && same(list)) return true;
    // A false answer has already replaced the stored list, so the caller has to draw this one.
    remember(list);
    return false;
}

bool FrameMemo::same(const DrawList& list) const {
    if (list.drawable != last_.drawable || list.canvas_scale != last_.canvas_scale ||
        list.commands.size() != last_.commands.size())
        return false;
    std::size_t textured = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& now = list.commands[i];
        const DrawCommand& then = last_.commands[i];
        // Checked before the visit, as std::get throws when the other command holds another type.
        if (now.index() != then.index()) return false;
        const bool equal = std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                return same_command(c, std::get<T>(then));
            },
            now);
        if (!equal) return false;
        // Counts only quads with a texture, in the order remember() stored them: for a clear, a
        // textured quad, a sprite quad and a textured quad it reads versions_[0] and versions_[1].
        if (const auto* q = std::get_if<QuadCommand>(&now); q && q->source.texture) {
            // The same texture object with new pixels draws a new picture.
            if (textured >= versions_.size() || versions_[textured] != q->source.texture->version)
                return false;
            ++textured;
        }
    }
    return true;
}

void FrameMemo::remember(const DrawList& list) {
    last_ = list;
    versions_.clear();
    for (const DrawCommand& c : list.commands)
        if (const auto* q = std::get_if<QuadCommand>(&c); q && q->source.texture)
            versions_.push_back(q->source.texture->version);
    known_ = true;
}

}  // namespace platform::web
