/*
 * Carries the behaviour the screens share, along with helpers for button looks and animation
 * clips. BindClicks routes the buttons and toggles under a root to the virtual handlers and
 * remembers that root, which the default key answers then search for a button to press.
 * RegisterText pairs a node with a text id, and FillTexts later writes those texts. A screen built
 * without texts or a runtime can still draw, but the accessors for them throw. The free functions
 * at the end hold no state and work on the node they are given.
 */
#include "ui/screen.h"

#include <stdexcept>

#include "base/log.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "ui/rich_text_format.h"
#include "ui/ui_kit.h"

namespace ui {

// Binds what exists now and replaces earlier handlers, so buttons added afterwards are not
// covered. The handlers hold plain pointers to the screen and the node, so both must live as long
// as the handlers can be called.
void Screen::BindClicks(platform::Node& root) {
    root_ = root.ref();
    for (platform::Button* b : root.find_components<platform::Button>(true)) {
        platform::Node* n = &b->node();
        // The name is read at click time, so a renamed button reports its new name.
        b->on_click = [this, n] { OnClick(n->name()); };
    }
    for (platform::Toggle* t : root.find_components<platform::Toggle>(true)) {
        platform::Node* n = &t->node();
        t->on_value_changed = [this, t, n](bool on) {
            // The mark is updated first, so OnToggleValue already finds it matching the new value.
            if (platform::Node* mark = n->find_child("Checkmark")) mark->set_active(on);
            OnToggleValue(*t);
        };
    }
}

bool Screen::PressShown(const std::string& name) {
    // Before BindClicks has run there is no root, and no key presses anything.
    platform::Node* root = root_.get();
    return root && root->active_in_scene() && platform::click_by_name(*root, name);
}

bool Screen::Over(const platform::Node& node, glm::vec2 screenPoint) const {
    // Tests the pointer itself instead of calling runtime(), so a screen that only draws answers
    // false and does not throw.
    if (!node.active_in_scene() || !runtime_) return false;
    const glm::ivec2 screen = runtime_->input().screen_size();
    const std::optional<platform::Rect> rect = platform::canvas_rect(node, screen);
    return rect && rect->contains(platform::screen_to_canvas(screenPoint, screen));
}

bool Screen::OnKey(const platform::KeyEvent& key) {
    // Combinations with Ctrl or Alt are left unanswered, so they can serve as shortcuts elsewhere.
    if (key.mods.ctrl || key.mods.alt) return false;
    if (key.key == platform::Key::Escape)
        return PressShown(SharedButton::kClose) || PressShown(SharedButton::kBack);
    if (key.key == platform::Key::F1) return PressShown(SharedButton::kHelp);
    // Repeats are ignored, so holding Enter down does not run through several steps.
    if (key.key == platform::Key::Enter && !key.repeat)
        return PressShown(SharedButton::kStart) || PressShown(SharedButton::kNext);
    return false;
}

void Screen::RegisterText(platform::Node& node, app::TextId id) {
    if (!texts_)
        throw std::logic_error("screen text \"" + node.name() +
                               "\" registered on a screen built without texts");
    // Nothing is written yet; the text appears with the next FillTexts. If a node is registered
    // twice, the later id wins, as the list is written in order.
    textIds_.emplace_back(node.ref(), id);
}

platform::Runtime& Screen::runtime() const {
    if (!runtime_) throw std::logic_error("a screen that only draws has no runtime");
    return *runtime_;
}

std::string Screen::Text(app::TextId id) const {
    if (!texts_) throw std::logic_error("a screen that only draws has no texts");
    return texts_->Text(id);
}

platform::Resources& Screen::Resources() const {
    return runtime().resources();
}

void Screen::SetArrow(platform::Image& img, bool active, bool back) const {
    SetArrowSprite(Resources(), img, active, back);
}

// Nodes that yield no text component are passed over. With the format "<b>{0}</b>" the value is
// written between the tags. RefreshTexts passes no format, so unless overridden it writes the bare
// values.
void Screen::FillTexts(const std::string& format) {
    for (const auto& [ref, id] : textIds_) {
        platform::Text* text = TextOf(ref.get());
        if (!text) continue;
        const std::string value = Text(id);
        text->text = format.empty() ? value : FormatRich(format, value);
    }
}

platform::RoutineHandle Screen::After(platform::Node& owner, float seconds,
                                      std::function<void()> action) const {
    return runtime().routines().start(platform::delay(seconds, std::move(action)), owner.ref());
}

void SetArrowSprite(platform::Resources& resources, platform::Image& img, bool active, bool back) {
    if (back)
        img.set_sprite(resources, active ? "Atlas/All/img_prevon" : "Atlas/All/img_prevoff");
    else
        img.set_sprite(resources, active ? "Atlas/All/img_nexton" : "Atlas/All/img_nextoff");
}

// Clicking depends on `active` alone, while `forceColor` outranks it for the tint: an inactive
// button with forceColor is tinted but cannot be pressed.
void SetBtnActive(platform::Node& btn, bool active, bool forceColor) {
    if (auto* b = btn.get_component<platform::Selectable>()) b->interactable = active;
    if (platform::Image* img = PictureOf(&btn))
        img->color = forceColor ? look::kAccent : active ? look::kBlack : look::kDisabled;
}

void SetStepButton(platform::Resources& resources, platform::Node& btn, bool active,
                   bool forceColor) {
    SetBtnActive(btn, active, forceColor);
    if (platform::Image* arrow = PictureOf(btn.find_child("Arrow"))) {
        // The direction comes from the node's name, so renaming a button that contains "Previous"
        // turns its arrow round.
        const bool back = btn.name().find("Previous") != std::string::npos;
        SetArrowSprite(resources, *arrow, active, back);
        arrow->color = active ? look::kWhite : look::kDisabled;
    }
}

void SetButtonLabel(platform::Node& btn, const std::string& label) {
    if (platform::Text* text = ButtonLabel(btn)) text->text = label;
}

void AddFadeClips(platform::Node& node, float alpha) {
    auto* animator = node.get_component<platform::Animator>();
    // An animator already on the node is reused, so clips it has are kept alongside these.
    if (!animator) animator = &node.add_component<platform::Animator>();
    animator->add_clip(
        Clip("AnimFadeIn", 0.25f, {Keys("", platform::Channel::Alpha, {{0, 0}, {0.25f, alpha}})}));
    // Alpha reaches 0 at 0.25 s, the same moment the Active channel drops to 0, so the node is not
    // hidden before it has faded. The empty path means the node itself.
    animator->add_clip(Clip("AnimFadeOut", 0.25f,
                            {Keys("", platform::Channel::Alpha, {{0, alpha}, {0.25f, 0}}),
                             Keys("", platform::Channel::Active, {{0, 1}, {0.25f, 0}})}));
}

void PlayClip(platform::Node& node, const std::string& clip) {
    auto* animator = node.get_component<platform::Animator>();
    if (animator && animator->has_clip(clip)) animator->play(clip);
}

platform::Track Keys(const std::string& path, platform::Channel channel,
                     std::vector<platform::Keyframe> keys) {
    platform::Track track;
    track.path = path;
    track.channel = channel;
    track.keys = std::move(keys);
    return track;
}

// The length is taken as given and not worked out from the keys, so a caller must keep it in step
// with its last key, as the fades do with 0.25.
platform::AnimationClip Clip(const std::string& name, float length,
                             std::vector<platform::Track> tracks, bool loop,
                             std::vector<platform::ClipEvent> events) {
    platform::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.tracks = std::move(tracks);
    clip.events = std::move(events);
    return clip;
}

}  // namespace ui
