/*
 * Builds the logo screen and the welcome screen, and leads from the welcome screen into scanning.
 * Both draw the same sticker mark; the welcome screen also registers its texts and gives its parts
 * a second placement for wide windows. On being enabled it fills the texts and applies the layout,
 * which update then repeats with the current window size. The start button swaps this screen for
 * the main one, moves the scan to its cube-building state and starts the camera shortly after.
 */
#include "ui/panel_video.h"

#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

namespace {

// Nine stickers in the six colours: the app's mark. The stickers take thirds of the mark,
// so that it can be shown at any size.
Node& CubeMark(Node& parent, glm::vec2 position, float side) {
    Node& mark = Box(parent, "CubeMark", anchor::kCentre, {side, side}, position);
    const char* letters = "UFRDLBRUF";
    constexpr float kGap = 10.0f / 420;  // between stickers, a share of the side
    for (int i = 0; i < 9; ++i) {
        Node& s = Fill(mark, "Sticker" + std::to_string(i));
        auto& rect = *s.get_component<platform::RectTransform>();
        // Stickers run left to right from the top row, while y grows upwards, hence 2 - i / 3.
        // Sticker 5 is in column 2 of row 1, so its third starts at x = 2/3, y = 1/3.
        const float x = static_cast<float>(i % 3) / 3, y = static_cast<float>(2 - i / 3) / 3;
        // Half a gap is taken off each side, so neighbours stand a full gap apart: 10 units on a
        // mark of side 420.
        rect.anchor_min = {x + kGap / 2, y + kGap / 2};
        rect.anchor_max = {x + 1.0f / 3 - kGap / 2, y + 1.0f / 3 - kGap / 2};
        Picture(s, app::GetColor(std::string(1, letters[i]))).raycast_target = false;
    }
    return mark;
}

}  // namespace

std::unique_ptr<Node> BuildPanelLogo(const app::ScreenHost&) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Logo));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 1});
    CubeMark(*root, {0, 150}, 360);
    // The name is a literal and is not registered, so this screen needs no text source.
    Label(Box(*root, "Name", anchor::kCentre, {900, 140}, {0, -150}), "Cubewise", 90);
    root->add_component<PanelLogo>();
    return root;
}

std::unique_ptr<Node> BuildPanelVideo(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Video));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.08f, 0.09f, 0.11f, 1});
    PanelVideo& panel =
        root->add_component<PanelVideo>(host.screens, host.scan, host.texts, host.runtime);
    Node& mark = CubeMark(*root, {0, 420}, 420);
    panel.layout.InStage(mark, {900, 900});
    const app::TextId ids[] = {app::TextId::kWelcomeTitle, app::TextId::kWelcomeHint,
                               app::TextId::kWelcomeOrders};
    const float ys[] = {40, -110, -230};
    const float sizes[] = {64, 40, 36};
    constexpr float kLift = 320;  // the texts and the button, centred in the column
    // The three arrays run in parallel: entry i gives the text, its height and its font size.
    for (int i = 0; i < 3; ++i) {
        Node& text = Box(*root, "Text" + std::to_string(app::RowOf(ids[i])), anchor::kCentre,
                         {980, 140}, {0, ys[i]});
        // Left blank here; FillTexts writes the registered text when the screen is enabled.
        Label(text, "", sizes[i]);
        panel.RegisterText(text, ids[i]);
        panel.layout.Fixed(text, {1, 0.5f}, {980, 140}, {-kColumnWidth / 2, ys[i] + kLift});
    }
    platform::Button& start = MakeButton(*root, VideoButton::kStart, anchor::kBottom, {640, 180},
                                         {0, 300}, "", look::kAccent, look::kBlack, 60);
    panel.RegisterText(ChildPart(start.node(), "Label"), app::TextId::kStart);
    // Placed from the middle of the right edge, half a column width in. The lift puts the texts at
    // 360, 210 and 90 and the button at -160.
    panel.layout.Fixed(start.node(), {1, 0.5f}, {640, 180}, {-kColumnWidth / 2, -480 + kLift});
    panel.BindClicks(*root);
    return root;
}

void PanelVideo::on_enable() {
    FillTexts();
    // Applies the layout at once, so the screen does not wait for its next update to be placed.
    // The frame time is not used.
    update({});
    app::ReportUsage("welcome_screen");
}

void PanelVideo::update(const platform::FrameTime&) {
    layout.Apply(platform::Canvas::rect_for(runtime().input().screen_size()));
}

void PanelVideo::OnClick(const std::string& btn) {
    if (btn != VideoButton::kStart) return;
    app::ReportUsage("welcome_start");
    screens().LoadPanel([this] {
        screens().ShowPanel(app::ScreenId::Video, false);
        screens().ShowPanel(app::ScreenId::Main, true);
        scan().ChangeState(app::EState::BuildCube);
        // The camera starts 0.3 s after the state change. The wait belongs to this node, so the
        // camera is not started if the node is gone by then.
        After(node(), kCameraDelay, [this] { scan().InitCamera(); });
    });
}

}  // namespace ui
