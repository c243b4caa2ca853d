/*
 * Watches the pointer frame by frame and shows a small label with a button's shortcut once the
 * pointer has rested on it. Update finds the button, restarts the wait whenever the button or the
 * pointer position changes, and after kDelay builds or reuses one tip node, fills it and places
 * it. The hovered button, the wait and the tip carry over between frames, so one Tooltips object
 * has to see every frame in turn.
 */
#include "ui/tooltips.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
#include "ui/panel_error_screen.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"

namespace ui {

std::string ShortcutOf(const std::string& name) {
    struct Entry {
        const char* button;
        const char* keys;
    };
    static const Entry kShortcuts[] = {
        {SharedButton::kPlay, "Space"},
        {SharedButton::kNext, "Right / Enter"},
        {SharedButton::kPrevious, "Left"},
        {SharedButton::kHelp, "F1"},
        {SharedButton::kBack, "Esc"},
        {SharedButton::kClose, "Esc"},
        {SharedButton::kShare, "Ctrl+C"},
        {SharedButton::kStart, "Enter"},
        {ErrorProButton::kSolveAgain, "Shift+Enter"},
        {ErrorProButton::kAcceptFix, "Ctrl+Enter"},
    };
    for (const Entry& e : kShortcuts)
        if (name == e.button) return e.keys;
    return {};
}

// A hint wins even when its keys are empty, which gives a button no tooltip although its name has
// a shortcut.
std::string ShortcutOf(const platform::Node& button) {
    if (const auto* hint = button.get_component<ShortcutHint>()) return hint->keys;
    return ShortcutOf(button.name());
}

platform::Node* Tooltips::shown() const {
    platform::Node* tip = tip_.get();
    return tip && tip->active_in_scene() ? tip : nullptr;
}

void Tooltips::Hide() {
    if (platform::Node* tip = tip_.get()) tip->set_active(false);
}

void Tooltips::Update(platform::Runtime& runtime, float delta) {
    platform::Input& input = runtime.input();
    const glm::vec2 pointer = input.pointer_position();
    const glm::ivec2 screen = input.screen_size();
    // The button under a resting mouse pointer (a finger that lifted hovers nothing).
    platform::Node* button = nullptr;
    if (!input.pointer_held() && !input.pointer_by_touch())
        for (platform::Node* n = platform::UiEvents::pick(runtime.scene(), pointer, screen); n;
             n = n->parent())
            if (n->get_component<platform::Button>()) {
                // The pick may hit a label or picture inside the button, so the walk goes up to
                // the nearest Button.
                button = n;
                break;
            }
    // The positions are compared exactly: the slightest movement starts the wait again. The first
    // frame on a button never counts as the same, so the time adds up from the second one on.
    const bool same = button && button == hovered_.get() && pointer == lastPointer_;
    lastPointer_ = pointer;
    if (!same || input.pointer_pressed_this_frame()) {
        hovered_ = button ? button->ref() : platform::NodeRef();
        rested_ = 0;
        Hide();
        return;
    }
    rested_ += delta;
    const std::string keys = ShortcutOf(*button);
    // A tip already showing ends the frame here, so text and place are set once per showing.
    if (rested_ < kDelay || keys.empty() || shown()) return;
    platform::Canvas* canvas = platform::canvas_of(*button);
    if (!canvas) return;
    platform::Node* tip = tip_.get();
    // The tip is reused while the buttons share a canvas; for a button on another canvas it is
    // destroyed and built again there.
    if (!tip || tip->parent() != &canvas->node()) {
        if (tip) runtime.scene().destroy(*tip);
        tip = &Box(canvas->node(), "Tooltip", anchor::kBottomLeft, {360, 64});
        // The picture must not catch the pointer, or the tip could be picked instead of the button
        // and hide itself.
        Picture(*tip, {1, 1, 0.85f, 0.97f}).raycast_target = false;
        Label(Fill(*tip, "Label"), "", 32, look::kBlack);
        tip_ = tip->ref();
    }
    if (platform::Text* text = TextOf(tip->find_child("Label"))) text->text = keys;
    // Beside the button, never over its label: above it, or below where the canvas ends
    // above; across, at the pointer, kept on the canvas.
    const platform::Rect area = platform::Canvas::rect_for(screen);
    const std::optional<platform::Rect> box = platform::canvas_rect(*button, screen);
    glm::vec2 at = platform::screen_to_canvas(pointer, screen) + glm::vec2(0, 70);
    if (box) {
        constexpr float kGap = 12, kHalfHeight = 32;
        const float above = box->max().y + kGap + kHalfHeight;
        // For a button whose top is at 500, the tip's middle goes to 500 + 12 + 32 = 544 and its
        // top edge to 576; if the canvas ends below that, the tip hangs under the button with the
        // same gap.
        at.y = above + kHalfHeight <= area.max().y ? above : box->min.y - kGap - kHalfHeight;
    }
    auto* rect = tip->get_component<platform::RectTransform>();
    // 190 is half the tip's width of 360 plus a margin of 10.
    rect->anchored_position.x = std::clamp(at.x, 190.0f, area.max().x - 190);
    rect->anchored_position.y = at.y;
    tip->set_active(true);
    tip->set_as_last_sibling();
}

void InstallTooltips(platform::Runtime& runtime) {
    auto tips = std::make_shared<Tooltips>();
    // The pass owns the Tooltips through the shared pointer, so their state lives as long as the
    // pass is kept.
    runtime.add_late_pass([tips](platform::Runtime& rt, float delta) { tips->Update(rt, delta); });
}

}  // namespace ui
