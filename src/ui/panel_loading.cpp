/*
 * Builds the transition curtain and queues the actions that wait until it covers the screen. Load
 * queues an action and plays the clip, the clip's event empties the queue through OnEvent, and the
 * clip's end hides the node unless more work is queued or the waiting note is up. SetWaitNote
 * shares the same node and curtain, so both sides check each other's state before hiding it.
 */
#include "ui/panel_loading.h"

#include "ui/ui_kit.h"

namespace ui {

using platform::Channel;

std::unique_ptr<platform::Node> BuildPanelLoading(const app::ScreenHost&) {
    auto root = std::make_unique<platform::Node>(app::ScreenName(app::ScreenId::Loading));
    root->add_component<platform::RectTransform>().set_stretch();
    platform::Node& curtain = Fill(*root, "Curtain");
    Picture(curtain, {0.05f, 0.06f, 0.07f, 0});
    platform::Node& note = Box(*root, "WaitNote", anchor::kCentre, {900, 200});
    Label(note, "", 48);
    note.set_active(false);
    auto& animator = root->add_component<platform::Animator>();
    animator.add_clip(
        Clip("AnimTransition", PanelLoading::kLength,
             {Keys("Curtain", Channel::Alpha,
                   {{0, 0}, {PanelLoading::kCueTime, 1}, {PanelLoading::kLength, 0}})},
             false, {{PanelLoading::kCueTime, "cue"}}));
    root->add_component<PanelLoading>();
    return root;
}

void PanelLoading::start() {
    auto* animator = node().get_component<platform::Animator>();
    if (!animator) return;
    animator->on_event = [this](const std::string& clip, const std::string& event) {
        OnEvent(clip, event);
    };
    animator->on_finished = [this](const std::string& clip) {
        if (clip == "AnimTransition" && onLoaded_.empty() && !Waiting()) node().set_active(false);
    };
}

void PanelLoading::Load(std::function<void()> onLoaded) {
    if (onLoaded) onLoaded_.push_back(std::move(onLoaded));
    node().set_active(true);
    node().set_as_last_sibling();
    // Without the handlers that start() sets the cue would run nothing, so they are set here if
    // the component has not started yet.
    if (!started()) start();
    PlayClip(node(), "AnimTransition");
}

void PanelLoading::OnEvent(const std::string& clip, const std::string& event) {
    if (clip != "AnimTransition" || event != "cue") return;
    std::vector<std::function<void()>> actions;
    // Swapped out first, so that an action calling Load again adds to an empty queue for the next
    // cue instead of growing the vector being walked.
    actions.swap(onLoaded_);
    for (auto& action : actions) action();
}

void PanelLoading::SetWaitNote(const std::string& note) {
    platform::Node* wait = node().find_child("WaitNote");
    if (!wait) return;
    wait->set_active(!note.empty());
    if (platform::Text* text = TextOf(wait)) text->text = note;
    if (platform::Image* curtain = PictureOf(&ChildPart(node(), "Curtain")))
        curtain->color.a = note.empty() ? 0.0f : 0.8f;
    auto* animator = node().get_component<platform::Animator>();
    // While the clip plays or actions are queued the node has to stay; on_finished then hides it
    // at the clip's end.
    const bool playing = animator && animator->is_playing("AnimTransition");
    if (!note.empty()) {
        node().set_active(true);
        node().set_as_last_sibling();
    } else if (!playing && onLoaded_.empty()) {
        node().set_active(false);
    }
}

bool PanelLoading::Waiting() const {
    platform::Node* wait = node().find_child("WaitNote");
    return wait && wait->active_self();
}

}  // namespace ui
