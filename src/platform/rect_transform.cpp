/*
 * Computes widget rectangles in canvas units from the screen size and the node tree. The canvas
 * rectangle follows from the screen, and each RectTransform on the way down turns its parent's
 * rectangle into its own. Nothing is cached, so results reflect the current tree on each call.
 */
#include "platform/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/node.h"

namespace platform {

// The smaller ratio wins: 1920 x 1080 gives min(1.78, 0.5625) = 0.5625, and so a canvas of about
// 3413 x 1920 units. Clamping to 1 pixel keeps the scale above zero for the divisions.
float Canvas::scale_for(glm::ivec2 screen) {
    return std::min(static_cast<float>(std::max(1, screen.x)) / kReferenceWidth,
                    static_cast<float>(std::max(1, screen.y)) / kReferenceHeight);
}

Rect Canvas::rect_for(glm::ivec2 screen) {
    const float s = scale_for(screen);
    return {{0, 0},
            {static_cast<float>(std::max(1, screen.x)) / s,
             static_cast<float>(std::max(1, screen.y)) / s}};
}

void RectTransform::set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchor_min = anchor_max = anchor;
    size_delta = size;
    anchored_position = position;
}

void RectTransform::set_stretch() {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    size_delta = {0, 0};
    anchored_position = {0, 0};
}

Rect RectTransform::compute(const Rect& parent, glm::vec2 scale) const {
    const glm::vec2 amin = parent.min + parent.size * anchor_min;
    const glm::vec2 amax = parent.min + parent.size * anchor_max;
    // With full stretch and a centred pivot in a 1080-wide parent, a size delta of -40 gives width
    // 1040 starting at 20; a negative size ends at zero.
    const glm::vec2 size = glm::max(amax - amin + size_delta, glm::vec2(0));
    const glm::vec2 pivot_at = amin + (amax - amin) * pivot + anchored_position;
    const glm::vec2 scaled = size * scale;
    return {pivot_at - scaled * pivot, scaled};
}

Canvas* canvas_of(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->get_component<Canvas>()) return c;
    return nullptr;
}

std::optional<Rect> canvas_rect(const Node& node, glm::ivec2 screen) {
    std::vector<const Node*> chain;
    const Node* n = &node;
    for (; n; n = n->parent()) {
        chain.push_back(n);
        if (n->get_component<Canvas>()) break;
    }
    if (!n) return std::nullopt;
    Rect r = Canvas::rect_for(screen);
    // The last entry is the Canvas itself, whose rectangle comes from the screen, so the walk
    // starts one below it.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        if (auto* rt = (*it)->get_component<RectTransform>())
            r = rt->compute(r, glm::vec2((*it)->local_scale()));
    }
    return r;
}

glm::vec2 screen_to_canvas(glm::vec2 p, glm::ivec2 screen) {
    return p / Canvas::scale_for(screen);
}
glm::vec2 canvas_to_screen(glm::vec2 p, glm::ivec2 screen) {
    return p * Canvas::scale_for(screen);
}

std::optional<glm::vec2> screen_to_rect_local(const Node& node, glm::vec2 screen_point,
                                              glm::ivec2 screen) {
    auto r = canvas_rect(node, screen);
    if (!r) return std::nullopt;
    glm::vec2 pivot(0.5f);
    if (auto* rt = node.get_component<RectTransform>()) pivot = rt->pivot;
    return screen_to_canvas(screen_point, screen) - (r->min + r->size * pivot);
}

}  // namespace platform
