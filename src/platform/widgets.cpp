/*
 * Implements how widgets change state and tell their listeners. Clicks pass through the
 * interactable and active checks, then reach a callback directly or through set_is_on, while
 * setters report only real changes. bind_clicks and click_by_name work on a whole subtree, the
 * first wiring callbacks and the second firing a button by name.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/rect_transform.h"

namespace platform {

bool Image::set_sprite(Resources& resources, const std::string& name) {
    auto s = resources.sprite(name);
    if (!s) return false;
    sprite = std::move(s);
    sprite_name = name;
    return true;
}

void Image::set_native_size() {
    if (!sprite) return;
    if (auto* rt = node().get_component<RectTransform>())
        rt->size_delta = glm::vec2(sprite->width(), sprite->height());
}

// True means the click was accepted, even when no on_click is set.
bool Button::click() {
    if (!interactable || !node().active_in_scene()) return false;
    if (on_click) on_click();
    return true;
}

void Toggle::set_is_on(bool on, bool notify) {
    if (on_ == on) return;
    // The state is stored before the others are switched off, so their callbacks already see this
    // toggle on. They are called with false and skip this branch, so the recursion goes one level
    // deep, and their notifications come before this one's.
    on_ = on;
    if (on && group && group->node().active_in_scene()) {
        for (Toggle* other : group->node().find_components<Toggle>(true))
            if (other != this && other->group == group) other->set_is_on(false, notify);
    }
    if (notify && on_value_changed) on_value_changed(on_);
}

bool Toggle::click() {
    if (!interactable || !node().active_in_scene()) return false;
    // The tap counts as handled although the group keeps its chosen toggle on.
    if (on_ && group && !group->allow_switch_off) return true;
    set_is_on(!on_);
    return true;
}

float Slider::normalized() const {
    const float span = max_value - min_value;
    // A reversed range works as well: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. An
    // empty range gives 0 instead of dividing by zero.
    return span != 0 ? (value_ - min_value) / span : 0;
}

void Slider::set_value(float v, bool notify) {
    if (std::isnan(v)) return;
    // std::clamp needs its lower bound first, and min_value may be the larger one.
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    if (notify && on_value_changed) on_value_changed(value_);
}

// Replaces callbacks set earlier. The lambdas keep plain node pointers, so a node must outlive its
// widget's callback. Toggles report every notified change, including those made by set_is_on or by
// their group.
void bind_clicks(Node& root, const std::function<void(Node&)>& handler) {
    for (Button* b : root.find_components<Button>(true)) {
        Node* n = &b->node();
        b->on_click = [handler, n] { handler(*n); };
    }
    for (Toggle* t : root.find_components<Toggle>(true)) {
        Node* n = &t->node();
        t->on_value_changed = [handler, n](bool) { handler(*n); };
    }
}

bool click_by_name(Node& root, const std::string& name) {
    // Several nodes may share the name; those whose button refuses the click are passed over until
    // one accepts it.
    for (Node* n : root.find_all(name))
        if (auto* b = n->get_component<Button>(); b && b->click()) return true;
    return false;
}

}  // namespace platform
