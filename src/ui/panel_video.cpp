#include "ui/panel_video.h"

#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

namespace {

// Nine stickers in the six colours: the app's mark.
void CubeMark(Node& parent, glm::vec2 position, float side) {
    Node& mark = Box(parent, "CubeMark", anchor::kCentre, {side, side}, position);
    const char* letters = "UFRDLBRUF";
    const float cell = side / 3;
    for (int i = 0; i < 9; ++i) {
        Node& s = Box(mark, "Sticker" + std::to_string(i), anchor::kTopLeft, {cell - 10, cell - 10},
                      {cell * (static_cast<float>(i % 3) + 0.5f),
                       -cell * (static_cast<float>(i / 3) + 0.5f)});
        Picture(s, app::GetColor(std::string(1, letters[i]))).raycast_target = false;
    }
}

}  // namespace

std::unique_ptr<Node> BuildPanelLogo(const app::ScreenHost&) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Logo));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 1});
    CubeMark(*root, {0, 150}, 360);
    Label(Box(*root, "Name", anchor::kCentre, {900, 140}, {0, -150}), "Cubewise", 90);
    root->add_component<PanelLogo>();
    return root;
}

std::unique_ptr<Node> BuildPanelVideo(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Video));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.08f, 0.09f, 0.11f, 1});
    PanelVideo& panel = root->add_component<PanelVideo>();
    panel.Attach(host);
    CubeMark(*root, {0, 420}, 420);
    const int ids[] = {app::TextId::kWelcomeTitle, app::TextId::kWelcomeHint,
                       app::TextId::kWelcomeOrders};
    const float ys[] = {40, -110, -230};
    const float sizes[] = {64, 40, 36};
    for (int i = 0; i < 3; ++i) {
        Node& text =
            Box(*root, "Text" + std::to_string(ids[i]), anchor::kCentre, {980, 140}, {0, ys[i]});
        Label(text, "", sizes[i]);
        panel.RegisterText(text, ids[i]);
    }
    platform::Button& start = MakeButton(*root, VideoButton::kStart, anchor::kBottom, {640, 180},
                                         {0, 300}, "", look::kAccent, look::kBlack, 60);
    panel.RegisterText(ChildPart(start.node(), "Label"), app::TextId::kStart);
    panel.Bind(*root);
    return root;
}

void PanelVideo::on_enable() {
    FillTexts();
    app::ReportUsage("welcome_screen");
}

void PanelVideo::OnClick(const std::string& btn) {
    if (btn != VideoButton::kStart) return;
    app::ReportUsage("welcome_start");
    screens().LoadPanel([this] {
        screens().ShowPanel(app::ScreenId::Video, false);
        screens().ShowPanel(app::ScreenId::Main, true);
        flow().ChangeState(app::EState::BuildCube);
        After(node(), kCameraDelay, [this] { flow().InitCamera(); });
    });
}

}  // namespace ui
