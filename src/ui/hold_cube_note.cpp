/*
 * Builds a full-screen note once and then works it by part names: Build lays out the nodes and
 * leaves them hidden, Show and Hide find them again under the root they are given. The object
 * itself holds only the cube that draws the picture, so Build and Shown can be static. Hide also
 * records in the settings that the note was seen; whether to show it at all is left to the caller.
 */
#include "ui/hold_cube_note.h"

#include <algorithm>

#include "app/text_ids.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/tutorial_cube.h"
#include "ui/tutorial_script.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

// Both are defined here, where TutorialCube is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
HoldCubeNote::HoldCubeNote() = default;
HoldCubeNote::~HoldCubeNote() = default;

Node& HoldCubeNote::Build(Node& parent,
                          const std::function<void(Node&, app::TextId)>& registerText) {
    Node& note = Fill(parent, HoldNotePart::kNote);
    Picture(note, {0, 0, 0, 0.85f});  // takes the taps meant for what lies under it
    Node& card = Box(note, "Card", anchor::kCentre, {940, 1360});
    Picture(card, {0.09f, 0.1f, 0.11f, 1}).raycast_target = false;
    Node& title = Box(card, "Title", anchor::kTop, {880, 120}, {0, -90});
    Label(title, "", 56);
    registerText(title, app::TextId::kHoldTitle);
    Picture(Box(card, HoldNotePart::kPicture, anchor::kTop, {680, 680}, {0, -500}), look::kClear)
        .raycast_target = false;
    Node& body = Box(card, "Body", anchor::kTop, {860, 260}, {0, -990});
    Label(body, "", 38, {0.85f, 0.85f, 0.85f, 1});
    registerText(body, app::TextId::kHoldBody);
    platform::Button& ok = MakeButton(card, HoldNotePart::kOk, anchor::kBottom, {420, 140},
                                      {0, 120}, "", look::kAccent, look::kBlack, 46);
    registerText(ChildPart(ok.node(), "Label"), app::TextId::kGotIt);
    note.set_active(false);
    return note;
}

void HoldCubeNote::Show(Node& root, platform::Runtime& runtime) {
    Node& note = Part(root, HoldNotePart::kNote);
    note.set_active(true);
    Node& picture = Part(note, HoldNotePart::kPicture);
    const glm::ivec2 screen = runtime.input().screen_size();
    const auto rect = platform::canvas_rect(picture, screen);
    // Without a rectangle for the picture the note stays up, its text and button usable, but no
    // cube is drawn.
    if (!rect) return;
    const float scale = platform::Canvas::scale_for(screen);
    // Canvas units become device pixels, held within 8 to 1024 a side: 680 units at scale 0.5 give
    // 340 pixels, at scale 2 the 1360 are cut to 1024.
    const glm::ivec2 pixels =
        glm::clamp(glm::ivec2(glm::round(rect->size * scale)), glm::ivec2(8), glm::ivec2(1024));
    // The cube is made on the first Show and kept; later calls only rewind it to the start and
    // draw it again.
    if (!cube_) cube_ = std::make_unique<TutorialCube>(HoldTutorial());
    cube_->SeekTo(0);
    cube_->Draw(pixels, false);
    // Build gave the picture look::kClear, so it needs its colour set along with the texture.
    if (platform::Image* image = PictureOf(&picture)) {
        image->texture = cube_->picture();
        image->color = look::kWhite;
    }
}

void HoldCubeNote::Hide(Node& root, platform::Runtime& runtime) {
    Part(root, HoldNotePart::kNote).set_active(false);
    runtime.settings().set_int(HoldNotePart::kSeenKey, 1);
}

bool HoldCubeNote::Shown(const Node& root) {
    const Node* note = root.find_child(HoldNotePart::kNote);
    return note && note->active_self();
}

}  // namespace ui
