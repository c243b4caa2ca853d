/*
 * Keeps one reusable card per root and changes its text, buttons and callbacks for each stage of a
 * slow solve. An OptimalNote is only a light handle on the card's node: copies refer to the same
 * card, and the root owns it and must outlive them.
 */
#include "ui/optimal_note.h"

#include "platform/widgets.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

// Looking the card up by name first makes repeated calls return the same one instead of stacking a
// second over it.
OptimalNote OptimalNote::Of(Node& root) {
    if (Node* existing = root.find_child(OptimalNotePart::kNote)) return OptimalNote(*existing);
    Node& note = Fill(root, OptimalNotePart::kNote);
    Picture(note, {0, 0, 0, 0.8f});  // takes the taps meant for the screen under it
    Node& card = Box(note, "Card", anchor::kCentre, {940, 760});
    Picture(card, {0.09f, 0.1f, 0.11f, 1}).raycast_target = false;
    Label(Box(card, OptimalNotePart::kBody, anchor::kTop, {860, 440}, {0, -260}), "", 40);
    MakeButton(card, OptimalNotePart::kGo, anchor::kBottom, {420, 140}, {-220, 120}, "",
               look::kAccent, look::kBlack, 40);
    MakeButton(card, OptimalNotePart::kCancel, anchor::kBottom, {380, 140}, {230, 120}, "",
               look::kWhite, look::kBlack, 40);
    note.set_active(false);
    return OptimalNote(note);
}

void OptimalNote::Show(const std::string& body, const std::string& goLabel,
                       std::function<void()> go, const std::string& cancelLabel,
                       std::function<void()> cancel) {
    node_->set_active(true);
    SetBody(body);
    // Both buttons are treated alike: an empty label hides the button, for cancel as well as for
    // go. Each Show replaces the callbacks of the one before, so a button cannot run an earlier
    // stage's action.
    for (auto [name, label, call] :
         {std::tuple{OptimalNotePart::kGo, goLabel, std::move(go)},
          std::tuple{OptimalNotePart::kCancel, cancelLabel, std::move(cancel)}}) {
        Node& button = Part(*node_, name);
        button.set_active(!label.empty());
        SetButtonLabel(button, label);
        if (auto* b = button.get_component<platform::Button>()) b->on_click = call;
    }
}

// Changes the text alone, so progress can be reported without touching the buttons or their
// callbacks.
void OptimalNote::SetBody(const std::string& body) {
    if (platform::Text* text = TextOf(&Part(*node_, OptimalNotePart::kBody))) text->text = body;
}

void OptimalNote::Hide() {
    node_->set_active(false);
}

bool OptimalNote::Shown() const {
    return node_->active_self();
}

}  // namespace ui
