#include "ui/panel_settings.h"

#include "app/launcher/usage.h"
#include "app/launcher/web_pages.h"
#include "app/text_ids.h"
#include "ui/panel_help.h"
#include "ui/panel_manual.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

std::unique_ptr<Node> BuildPanelSettings(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Settings));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0, 0, 0, 0.5f});
    PanelSettings& panel = root->add_component<PanelSettings>();
    panel.Attach(host);
    Node& menu = Box(*root, "Menu", {0, 0.5f}, {760, 1920}, {380, 0});
    Picture(menu, {0.96f, 0.96f, 0.96f, 1});
    struct Entry {
        const char* button;
        int text;
    };
    const Entry entries[] = {{SettingsButton::kScan, app::TextId::kScanWithCamera},
                             {SettingsButton::kManual, app::TextId::kColourByHand},
                             {SettingsButton::kShare, app::TextId::kShareWithFriends},
                             {SettingsButton::kPrivacy, app::TextId::kPrivacyPolicy},
                             {SettingsButton::kReview, app::TextId::kRateUs},
                             {SettingsButton::kContact, app::TextId::kContactUs},
                             {SettingsButton::kHelp, app::TextId::kHelp},
                             {SettingsButton::kTerm, app::TextId::kTermsOfUse}};
    Node& title = Box(menu, "Title", anchor::kTop, {700, 120}, {0, -110});
    Label(title, "", 54);
    panel.RegisterText(title, app::TextId::kHelpTutorials);
    float y = -280;
    for (const Entry& e : entries) {
        platform::Button& b = MakeButton(menu, e.button, anchor::kTop, {680, 150}, {0, y}, "",
                                         {1, 1, 1, 1}, look::kBlack, 44);
        panel.RegisterText(ChildPart(b.node(), "Label"), e.text);
        y -= 170;
    }
    Node& row = Box(menu, "ResolveRow", anchor::kTop, {680, 150}, {0, y});
    Picture(row, {1, 1, 1, 1});
    Node& rowLabel = Box(row, "Label", {0, 0.5f}, {520, 150}, {285, 0});
    Label(rowLabel, "", 40, look::kBlack, platform::TextAlign::Left);
    panel.RegisterText(rowLabel, app::TextId::kFixMisreadColours);
    MakeToggle(row, PanelSettings::kResolveToggle, {1, 0.5f}, {110, 110}, {-75, 0}, look::kAccent,
               nullptr);
    Label(Box(menu, "Version", anchor::kBottom, {680, 80}, {0, 70}), "", 34, look::kBlack);
    MakeButton(*root, SettingsButton::kClose, {1, 0.5f}, {320, 1920}, {-160, 0}, "", look::kClear);
    auto& animator = root->add_component<platform::Animator>();
    animator.add_clip(Clip("AnimSettingsIn", 0.3f,
                           {Keys("Menu", platform::Channel::AnchoredX, {{0, -380}, {0.3f, 380}})}));
    animator.add_clip(Clip("AnimSettingsOut", 0.3f,
                           {Keys("Menu", platform::Channel::AnchoredX, {{0, 380}, {0.3f, -380}})}));
    panel.Bind(*root);
    return root;
}

void PanelSettings::on_enable() {
    app::ReportUsage("menu_open");
    closing_.stop();
    closed = false;
    FillTexts(colorFormat);
    if (platform::Text* version = TextOf(&Part(node(), "Version"))) version->text = kVersion;
    if (auto* toggle = Part(node(), kResolveToggle).get_component<platform::Toggle>()) {
        const bool on = flow().ResolveColors();
        toggle->set_is_on(on, false);
        SetShown(toggle->node(), "Checkmark", on);
    }
    PlayClip(node(), "AnimSettingsIn");
}

void PanelSettings::on_disable() {
    std::function<void()> closedAction = std::move(action);
    action = nullptr;
    if (closedAction) closedAction();
}

void PanelSettings::Close() {
    PlayClip(node(), "AnimSettingsOut");
    closed = true;
    closing_ = After(node(), kCloseDelay, [this] { node().set_active(false); });
}

void PanelSettings::OnToggleValue(platform::Toggle& tog) {
    if (tog.node().name() != kResolveToggle) return;
    app::ReportUsage("menu_resolve", tog.is_on() ? "on" : "off");
    flow().SetResolveColors(tog.is_on());
    SetShown(tog.node(), "Checkmark", tog.is_on());
}

void PanelSettings::OnClick(const std::string& btn) {
    if (closed) return;
    if (btn == SettingsButton::kClose) {
        Close();
    } else if (btn == SettingsButton::kScan) {
        app::ReportUsage("menu_scan");
        Close();
    } else if (btn == SettingsButton::kManual) {
        app::ReportUsage("menu_manual");
        action = nullptr;
        Close();
        screens().LoadPanel([this] {
            screens().ShowPanel(app::ScreenId::Main, false);
            screens().ShowPanel(app::ScreenId::Manual, true);
            if (PanelManual* manual = FindScreen<PanelManual>(app::ScreenId::Manual))
                manual->enableRayColor = true;
        });
    } else if (btn == SettingsButton::kShare) {
        app::ReportUsage("share", "menu");
        services().StartShare();
    } else if (btn == SettingsButton::kReview) {
        app::ReportUsage("menu_review");
        if (runtime().settings().get_int("ReviewNum", 0) > 3)
            services().OpenReviewUrl();
        else
            services().StartReview(true, "");
    } else if (btn == SettingsButton::kHelp) {
        app::ReportUsage("help_open", "menu");
        if (PanelHelp* help = FindScreen<PanelHelp>(app::ScreenId::Help)) {
            help->action = [] { app::ReportUsage("help_closed"); };
            screens().ShowPanel(app::ScreenId::Help, true);
        }
    } else if (btn == SettingsButton::kContact) {
        app::ReportUsage("menu_contact");
        services().OpenWebPage(app::WebPage::Contact);
    } else if (btn == SettingsButton::kPrivacy) {
        services().OpenWebPage(app::WebPage::Privacy);
    } else if (btn == SettingsButton::kTerm) {
        services().OpenWebPage(app::WebPage::Terms);
    }
}

}  // namespace ui
