/*
 * Builds the message shown for a solved cube and handles its closing. The builder returns the
 * whole node tree to the caller, with the PanelError component on its root; the texts and the
 * landscape place are registered on that component, which fills and applies them later.
 */
#include "ui/panel_end_message.h"

#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "ui/ui_kit.h"

namespace ui {

std::unique_ptr<platform::Node> BuildPanelError(const app::ScreenHost& host) {
    auto root = std::make_unique<platform::Node>(app::ScreenName(app::ScreenId::Error));
    root->add_component<platform::RectTransform>().set_fixed(anchor::kCentre, {900, 560}, {0, 200});
    Picture(*root, look::kPanel);
    PanelError& panel = root->add_component<PanelError>(host.texts, host.runtime);
    platform::Node& title = Box(*root, "Title", anchor::kTop, {860, 130}, {0, -100});
    Label(title, "", 64, look::kAccent);
    panel.RegisterText(title, app::TextId::kCongratulations);
    platform::Node& body = Box(*root, "Body", anchor::kCentre, {860, 140}, {0, 10});
    Label(body, "", 44);
    panel.RegisterText(body, app::TextId::kCubeSolved);
    platform::Button& close = MakeButton(*root, EndMessageButton::kClose, anchor::kBottom,
                                         {400, 150}, {0, 110}, "", look::kAccent);
    panel.RegisterText(ChildPart(close.node(), "Label"), app::TextId::kOk);
    // In landscape the panel sits 580 units in from the right edge, the middle of the 1160-wide
    // control column; in portrait it keeps the place set above.
    panel.layout.Fixed(*root, {1, 0.5f}, {900, 560}, {-kColumnWidth / 2, 200});
    panel.BindClicks(*root);
    return root;
}

void PanelError::update(const platform::FrameTime&) {
    layout.Apply(platform::Canvas::rect_for(runtime().input().screen_size()));
}

void PanelError::Show(bool active) {
    FillTexts();
    // The layout is applied before the panel becomes active, so that it does not appear for a
    // frame in the arrangement of an earlier window size.
    if (active) update({});
    node().set_active(active);
    // The last sibling is drawn on top, so the message covers the screens beside it.
    if (active) node().set_as_last_sibling();
}

void PanelError::OnClick(const std::string& btn) {
    if (btn != EndMessageButton::kClose) return;
    app::ReportUsage("solved_message_closed");
    node().set_active(false);
}

}  // namespace ui
