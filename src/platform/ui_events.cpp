/*
 * Turns pointer state into widget actions. A press picks a node and records its widget, its
 * enclosing list, the point and the list's offset; later frames compare the pointer with that
 * record to move a slider or scroll; the release clears the references and decides whether the
 * press was a click. process() has to see every frame, since presses and releases are flagged for
 * one frame only.
 */
#include "platform/ui_events.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/layout.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace platform {
namespace {

bool takes_pointer(const Node& n) {
    return n.get_component<Selectable>() || n.get_component<PointerHandler>();
}

// Climbs from the graphic that was hit, so a label inside a button presses the button.
Node* widget_of(Node* n) {
    for (; n; n = n->parent())
        if (takes_pointer(*n)) return n;
    return nullptr;
}

ScrollList* list_of(Node* n) {
    for (; n; n = n->parent())
        if (auto* l = n->get_component<ScrollList>()) return l;
    return nullptr;
}

void set_slider(Slider& s, glm::vec2 canvas_point, glm::ivec2 screen) {
    auto r = canvas_rect(s.node(), screen);
    if (!r || r->size.x <= 0) return;
    // Points past either end clamp to it. With a rect starting at 100 and 200 wide, x = 150 gives
    // 0.25, so a range of 0 to 8 is set to 2.
    const float f = std::clamp((canvas_point.x - r->min.x) / r->size.x, 0.0f, 1.0f);
    s.set_value(s.min_value + f * (s.max_value - s.min_value));
}

}  // namespace

Node* UiEvents::pick(Scene& scene, glm::vec2 screen_point, glm::ivec2 screen) {
    // Canvases by sort order; inside one, later in the tree draws (and picks) on top.
    std::vector<Canvas*> canvases = scene.root().find_components<Canvas>(false);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order > b->sort_order;
    });
    const glm::vec2 p = screen_to_canvas(screen_point, screen);
    for (Canvas* c : canvases) {
        Node* top = nullptr;
        for (Graphic* g : c->node().find_components<Graphic>(false)) {
            if (!g->raycast_target) continue;
            auto r = canvas_rect(g->node(), screen);
            // Not stopping at the first match lets the last one in tree order win.
            if (r && r->contains(p)) top = &g->node();
        }
        if (top) return top;
    }
    return nullptr;
}

void UiEvents::process(Scene& scene, const Input& input) {
    const glm::ivec2 screen = input.screen_size();
    const glm::vec2 at = screen_to_canvas(input.pointer_position(), screen);

    if (input.pointer_pressed_this_frame()) {
        Node* hit = pick(scene, input.pointer_position(), screen);
        over_ui_ = hit != nullptr;
        Node* w = widget_of(hit);
        pressed_ = w ? w->ref() : NodeRef();
        ScrollList* list = list_of(hit);
        list_ = list ? list->node().ref() : NodeRef();
        list_offset_at_press_ = list ? list->offset() : 0;
        press_at_ = at;
        dragging_ = false;
        if (w) {
            if (auto* s = w->get_component<Selectable>(); s && s->interactable) s->pressed_ = true;
            if (auto* h = w->get_component<PointerHandler>(); h && h->on_down) h->on_down();
            if (auto* s = w->get_component<Slider>(); s && s->interactable)
                set_slider(*s, at, screen);
        }
    }

    // The release frame is included so that the pointer's last movement still counts.
    if (input.pointer_held() || input.pointer_released_this_frame()) {
        const glm::vec2 travel = at - press_at_;
        // Only vertical travel counts, and dragging_ then holds until the next press, so moving
        // back does not restore the click.
        if (Node* ln = list_.get(); ln && !dragging_ && std::abs(travel.y) > kDragThreshold) {
            // Sliders keep their drag; anything else in a list yields to scrolling.
            Node* w = pressed_.get();
            if (!(w && w->get_component<Slider>())) dragging_ = true;
        }
        if (dragging_) {
            // Works from the offset at the press plus the whole travel, not from per-frame steps:
            // 100 with a travel of 30 gives 130.
            if (auto* l = list_.get() ? list_.get()->get_component<ScrollList>() : nullptr)
                l->set_offset(list_offset_at_press_ + travel.y);
        } else if (Node* w = pressed_.get()) {
            if (auto* s = w->get_component<Slider>(); s && s->interactable && s->pressed())
                set_slider(*s, at, screen);
        }
    }

    if (input.pointer_released_this_frame()) {
        Node* w = pressed_.get();
        pressed_ = NodeRef();
        list_ = NodeRef();
        if (!w) return;
        auto* sel = w->get_component<Selectable>();
        const bool was_pressed = sel && sel->pressed_;
        if (sel) sel->pressed_ = false;
        if (auto* h = w->get_component<PointerHandler>(); h && h->on_up) h->on_up();
        // A click needs a widget that was interactable at the press, no scrolling since, and a
        // node still active after on_up, which may have hidden it.
        if (dragging_ || !was_pressed || !w->active_in_scene()) return;
        // Picking afresh rejects a release elsewhere, or one where something else now covers the
        // widget.
        Node* under = widget_of(pick(scene, input.pointer_position(), screen));
        if (under != w) return;
        if (auto* b = w->get_component<Button>()) b->click();
        if (auto* t = w->get_component<Toggle>()) t->click();
    }
}

}  // namespace platform
