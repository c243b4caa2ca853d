/*
 * Builds the menu drawer with its about page and runs it: switches and choices are stored as they
 * are tapped, and some buttons lead on to other screens. The builder names the nodes, and the
 * handlers find them and tell them apart by the same names. on_enable brings the stored values
 * into the controls and slides the drawer in. Close slides it out, and a delayed routine then
 * switches the node off, which leads to on_disable and the opener's action. The closed flag ties
 * Close to OnClick: taps during the slide out are ignored.
 */
#include "ui/panel_settings.h"

#include "app/core/composite_format.h"
#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "base/log.h"
#include "base/version.h"
#include "platform/text_layout.h"
#include "ui/language_choice.h"
#include "ui/licence_text.h"
#include "ui/panel_help.h"
#include "ui/panel_manual.h"
#include "ui/solve_request.h"
#include "ui/stored_camera.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

namespace {

// The page about the program, over the whole screen: its name and version, what it does
// with data (nothing leaves the machine) and its licence.
void BuildAboutPage(Node& root, PanelSettings& panel) {
    Node& page = Fill(root, "AboutPage");
    Picture(page, {0.97f, 0.97f, 0.97f, 1});
    Node& column = Box(page, "Column", anchor::kTop, {1000, 1920}, {0, -960});
    Label(Box(column, "AboutTitle", anchor::kTop, {800, 110}, {0, -100}), "Cubewise", 60,
          look::kBlack);
    Label(Box(column, "AboutVersion", anchor::kTop, {800, 70}, {0, -185}), "", 36, look::kBlack);
    Node& privacy = Box(column, "PrivacyText", anchor::kTop, {940, 240}, {0, -360});
    Label(privacy, "", 36, look::kBlack, platform::TextAlign::Left);
    panel.RegisterText(privacy, app::TextId::kPrivacyStatement);
    Node& heading = Box(column, "LicenceHeading", anchor::kTop, {940, 70}, {0, -530});
    Label(heading, "", 40, look::kBlack, platform::TextAlign::Left);
    panel.RegisterText(heading, app::TextId::kLicenceHeading);
    // Its paragraphs wrap to the page's width, not to the file's.
    Label(Box(column, "LicenceText", anchor::kTop, {940, 1050}, {0, -1100}),
          platform::unwrap_paragraphs(kLicenceText), 26, look::kBlack, platform::TextAlign::Left);
    MakeButton(column, SettingsButton::kAboutClose, anchor::kBottom, {420, 130}, {0, 110}, "",
               look::kAccent);
    panel.RegisterText(ChildPart(Part(column, SettingsButton::kAboutClose), "Label"),
                       app::TextId::kOk);
    // Built hidden, and hidden again by on_enable, so a menu left with the page open does not come
    // back with it.
    page.set_active(false);
    // Wide: the name, the privacy statement and OK on the left, the licence on the right.
    LandscapeLayout& wide = panel.layout;
    // The numbers fit together across the 2300 units: the privacy text, 940 wide and centred at
    // 500, ends at 970, and the licence, 1300 wide and centred 680 from the right edge, begins at
    // 970. Widening one side needs the other moved.
    wide.Fixed(column, anchor::kCentre, {2300, 1920}, {0, 0});
    wide.Fixed(Part(column, "AboutTitle"), anchor::kTopLeft, {800, 110}, {500, -300});
    wide.Fixed(Part(column, "AboutVersion"), anchor::kTopLeft, {800, 70}, {500, -385});
    wide.Fixed(privacy, anchor::kTopLeft, {940, 400}, {500, -650});
    wide.Fixed(Part(column, SettingsButton::kAboutClose), anchor::kBottomLeft, {420, 130},
               {500, 400});
    wide.Fixed(heading, anchor::kTopRight, {1300, 70}, {-680, -300});
    wide.Fixed(Part(column, "LicenceText"), anchor::kTopRight, {1300, 1000}, {-680, -870});
}

}  // namespace

std::unique_ptr<Node> BuildPanelSettings(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::Settings));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0, 0, 0, 0.5f});
    PanelSettings& panel = root->add_component<PanelSettings>(
        host.screens, host.preferences, host.cameras, host.texts, host.runtime);
    // Positions are those of the centre, so 380, half the width of 760, puts the menu flush with
    // the left edge. The slide clips below use the same 380 and have to change with the width.
    Node& menu = Box(*root, "Menu", {0, 0.5f}, {760, 1920}, {380, 0});
    Picture(menu, {0.96f, 0.96f, 0.96f, 1});
    struct Entry {
        const char* button;
        app::TextId text;
    };
    const Entry entries[] = {{SettingsButton::kScan, app::TextId::kScanWithCamera},
                             {SettingsButton::kManual, app::TextId::kColourByHand},
                             {SettingsButton::kHelp, app::TextId::kHelp},
                             {SettingsButton::kAbout, app::TextId::kAboutPrivacyLicence}};
    Node& title = Box(menu, "Title", anchor::kTop, {700, 120}, {0, -110});
    Label(title, "", 54);
    panel.RegisterText(title, app::TextId::kMenuTitle);
    // Rows stand 158 apart and are 140 high, which leaves gaps of 18. From -260 the ten rows run
    // down to -1682, so the last one ends at 1752 of the menu's 1920 and clears the version label,
    // which starts at 1810.
    constexpr float kRowStep = 158, kRowHeight = 140;
    float y = -260;
    for (const Entry& e : entries) {
        platform::Button& b = MakeButton(menu, e.button, anchor::kTop, {680, kRowHeight}, {0, y},
                                         "", {1, 1, 1, 1}, look::kBlack, 44);
        panel.RegisterText(ChildPart(b.node(), "Label"), e.text);
        y -= kRowStep;
    }
    const Entry switches[] = {{PanelSettings::kResolveToggle, app::TextId::kFixMisreadColours},
                              {PanelSettings::kShorterToggle, app::TextId::kShorterSolutions},
                              {PanelSettings::kOptimalToggle, app::TextId::kOptimalSlow},
                              {PanelSettings::kLettersToggle, app::TextId::kColourLetters}};
    for (const Entry& e : switches) {
        // The row's name gets a suffix so that a search for the switch's own name finds the toggle
        // inside it and not the row.
        Node& row =
            Box(menu, std::string(e.button) + "Row", anchor::kTop, {680, kRowHeight}, {0, y});
        Picture(row, {1, 1, 1, 1});
        Node& rowLabel = Box(row, "Label", {0, 0.5f}, {520, kRowHeight}, {285, 0});
        Label(rowLabel, "", 40, look::kBlack, platform::TextAlign::Left);
        panel.RegisterText(rowLabel, e.text);
        MakeToggle(row, e.button, {1, 0.5f}, {110, 110}, {-75, 0}, look::kAccent, nullptr);
        y -= kRowStep;
    }
    // The language of the texts: each tap goes on to the next one.
    MakeButton(menu, SettingsButton::kLanguage, anchor::kTop, {680, kRowHeight}, {0, y}, "",
               {1, 1, 1, 1}, look::kBlack, 40);
    y -= kRowStep;
    // The camera: each tap goes on to the next one found.
    MakeButton(menu, SettingsButton::kCamera, anchor::kTop, {680, kRowHeight}, {0, y}, "",
               {1, 1, 1, 1}, look::kBlack, 36);
    Label(Box(menu, "Version", anchor::kBottom, {680, 80}, {0, 70}), "", 34, look::kBlack);
    // The rest of the window right of the menu closes it.
    Node& close =
        MakeButton(*root, SettingsButton::kClose, {1, 0.5f}, {0, 0}, {0, 0}, "", look::kClear)
            .node();
    // Anchored to the whole window, held at the right edge and made 760 narrower, the button
    // covers what the menu leaves free in a window of any width: on a canvas 1080 wide, a strip of
    // 320.
    auto* closeRect = close.get_component<platform::RectTransform>();
    closeRect->anchor_min = {0, 0};
    closeRect->anchor_max = {1, 1};
    closeRect->pivot = {1, 0.5f};
    closeRect->size_delta = {-760, 0};
    auto& animator = root->add_component<platform::Animator>();
    // At -380 the menu lies wholly beyond the left edge, at 380 wholly inside. The clips last 0.3
    // s, and kCloseDelay has to stay longer than that, or the menu would vanish before it has slid
    // out.
    animator.add_clip(Clip("AnimSettingsIn", 0.3f,
                           {Keys("Menu", platform::Channel::AnchoredX, {{0, -380}, {0.3f, 380}})}));
    animator.add_clip(Clip("AnimSettingsOut", 0.3f,
                           {Keys("Menu", platform::Channel::AnchoredX, {{0, 380}, {0.3f, -380}})}));
    BuildAboutPage(*root, panel);
    // Comes after the last button is made, those of the about page included.
    panel.BindClicks(*root);
    return root;
}

// Writes the fixed labels by their registered ids, then the ones that hold a value: version,
// language and camera. It reads the stored settings afresh, so a change has to be stored before
// this is called. A language change calls it from OnClick, through the loop over the screens.
void PanelSettings::RefreshTexts() {
    FillTexts(colorFormat);
    const std::string version =
        app::FormatComposite(Text(app::TextId::kVersionNumber), {std::string(base::version())});
    if (platform::Text* text = TextOf(&Part(node(), "Version"))) text->text = version;
    if (platform::Text* text = TextOf(&Part(node(), "AboutVersion"))) text->text = version;
    // The stored language is a position in the list of options and is used as its index directly.
    const LanguageOption& language =
        LanguageOptions()[static_cast<size_t>(StoredLanguage(runtime().settings()))];
    // An option without a name of its own is the language of the system, and its name is a
    // translated text.
    const std::string name =
        *language.name ? language.name : Text(app::TextId::kLanguageOfTheSystem);
    if (platform::Text* text = ButtonLabel(Part(node(), SettingsButton::kLanguage)))
        text->text = app::FormatComposite(Text(app::TextId::kLanguageSetting), {name});
    const std::string camera = StoredCamera(runtime().settings(), CameraOptions());
    // No stored camera means the one the run started with, and "demo" is the drawn cube; both get
    // a translated name. Other values are shown as they are stored.
    const std::string cameraName = camera.empty()     ? Text(app::TextId::kCameraAsStarted)
                                   : camera == "demo" ? Text(app::TextId::kDemoCube)
                                                      : camera;
    if (platform::Text* text = ButtonLabel(Part(node(), SettingsButton::kCamera)))
        text->text = app::FormatComposite(Text(app::TextId::kCameraSetting), {cameraName});
}

void PanelSettings::on_enable() {
    app::ReportUsage("menu_open");
    // A menu opened again within the 0.35 s after Close still has its switch-off waiting. Without
    // this stop, that routine would hide the menu just opened.
    closing_.stop();
    closed = false;
    RefreshTexts();
    SetShown(node(), "AboutPage", false);
    // Places the parts for the present window now, without waiting for the next frame's update.
    update({});
    const bool shorter = preferences().ShorterSolutions();
    for (auto [name, on] : {std::pair{kResolveToggle, preferences().ResolveColors()},
                            std::pair{kShorterToggle, shorter},
                            std::pair{kOptimalToggle, preferences().OptimalSolutions()},
                            std::pair{kLettersToggle, preferences().ColourLetters()}})
        if (auto* toggle = Part(node(), name).get_component<platform::Toggle>()) {
            // The stored value goes into the switch first and ShowSwitch draws it after, since the
            // look is read from the toggle itself.
            toggle->set_is_on(on, false);
            ShowSwitch(*toggle);
        }
    PlayClip(node(), "AnimSettingsIn");
}

// Runs with the window's present size each time, so a resize while the menu is open moves the
// about page between one and two columns.
void PanelSettings::update(const platform::FrameTime&) {
    layout.Apply(platform::Canvas::rect_for(runtime().input().screen_size()));
}

void PanelSettings::on_disable() {
    // The action is taken out and the field cleared before the call. It therefore runs once at
    // most, and it may set a new action without destroying the function that is still running.
    std::function<void()> closedAction = std::move(action);
    action = nullptr;
    if (closedAction) closedAction();
}

// The node stays active while it slides out; closed is what makes OnClick deaf in the meantime.
// The action is not called here but in on_disable, after the delay.
void PanelSettings::Close() {
    PlayClip(node(), "AnimSettingsOut");
    closed = true;
    closing_ = After(node(), kCloseDelay, [this] { node().set_active(false); });
}

void PanelSettings::OnToggleValue(platform::Toggle& tog) {
    if (tog.node().name() == kResolveToggle) {
        app::ReportUsage("menu_resolve", tog.is_on() ? "on" : "off");
        preferences().SetResolveColors(tog.is_on());
    } else if (tog.node().name() == kShorterToggle) {
        app::ReportUsage("menu_shorter", tog.is_on() ? "on" : "off");
        preferences().SetShorterSolutions(tog.is_on());
    } else if (tog.node().name() == kOptimalToggle) {
        app::ReportUsage("menu_optimal", tog.is_on() ? "on" : "off");
        preferences().SetOptimalSolutions(tog.is_on());
    } else if (tog.node().name() == kLettersToggle) {
        app::ReportUsage("menu_letters", tog.is_on() ? "on" : "off");
        preferences().SetColourLetters(tog.is_on());
    } else {
        // A toggle with another name changes no preference and is not redrawn.
        return;
    }
    ShowSwitch(tog);
}

void PanelSettings::ShowSwitch(platform::Toggle& tog) {
    // On: filled in the accent colour with its mark; off: an empty grey box.
    SetShown(tog.node(), "Checkmark", tog.is_on());
    if (platform::Image* box = PictureOf(&tog.node()))
        box->color = tog.is_on() ? look::kAccent : kSwitchOff;
}

void PanelSettings::SwitchCamera(const std::string& choice) {
    // Elsewhere (the manual screen, the playback) a camera starting would scan under them: the
    // choice waits for the next start.
    platform::Node* scan = screens().ScreenNode(app::ScreenId::Main);
    // There may be no camera choice at all, and the scan screen may be missing or hidden. The
    // stored choice is kept in each case.
    if (!cameras() || !scan || !scan->active_in_scene()) return;
    // An empty answer means that the camera was switched. Otherwise it is the reason, which goes
    // to the log only, and the menu goes on showing the stored choice.
    const std::string why = cameras()->Use(choice);
    if (!why.empty()) base::log_info("the camera stays: " + why);
}

bool PanelSettings::AboutShown() const {
    Node* page = node().find_child("AboutPage");
    return page && page->active_self();
}

// Returns true whatever Screen::OnKey answers, which keeps keys from the screens underneath. The
// about page is asked first, so Esc closes the page and leaves the menu open; with Ctrl or Alt
// held the key takes the ordinary way.
bool PanelSettings::OnKey(const platform::KeyEvent& key) {
    if (AboutShown() && !key.mods.ctrl && !key.mods.alt &&
        (key.key == platform::Key::Escape || key.key == platform::Key::Enter))
        OnClick(SettingsButton::kAboutClose);
    else
        Screen::OnKey(key);
    return true;
}

void PanelSettings::OnClick(const std::string& btn) {
    // A second tap during the slide out would otherwise start the same change of screen twice.
    if (closed) return;
    if (AboutShown() && btn != SettingsButton::kAboutClose) return;  // the page is on top
    if (btn == SettingsButton::kClose) {
        Close();
    } else if (btn == SettingsButton::kScan) {
        app::ReportUsage("menu_scan");
        Close();
    } else if (btn == SettingsButton::kManual) {
        app::ReportUsage("menu_manual");
        // Dropped before Close, so that on_disable calls nothing back: the way leads to the manual
        // screen and not back to the opener.
        action = nullptr;
        Close();
        screens().LoadPanel([this] {
            screens().ShowPanel(app::ScreenId::Main, false);
            screens().ShowPanel(app::ScreenId::Manual, true);
            if (PanelManual* manual = FindScreen<PanelManual>(app::ScreenId::Manual))
                manual->enableRayColor = true;
        });
    } else if (btn == SettingsButton::kHelp) {
        app::ReportUsage("help_open", "menu");
        if (PanelHelp* help = FindScreen<PanelHelp>(app::ScreenId::Help)) {
            // The menu is not closed here. It stays under the help and is there again afterwards.
            help->action = [] { app::ReportUsage("help_closed"); };
            screens().ShowPanel(app::ScreenId::Help, true);
        }
    } else if (btn == SettingsButton::kAbout) {
        app::ReportUsage("menu_about");
        SetShown(node(), "AboutPage", true);
    } else if (btn == SettingsButton::kAboutClose) {
        SetShown(node(), "AboutPage", false);
    } else if (btn == SettingsButton::kCamera) {
        // The order matters: the next choice is stored first, then the camera is switched, and the
        // button's text, read back from the settings, comes last.
        const std::string choice = ChooseNextCamera(runtime().settings(), CameraOptions());
        app::ReportUsage("menu_camera", choice);
        SwitchCamera(choice);
        RefreshTexts();
    } else if (btn == SettingsButton::kLanguage) {
        // Wraps round after the last option: with three languages and the third in use, (2 + 1) %
        // 3 gives 0, the first.
        const int next =
            (StoredLanguage(runtime().settings()) + 1) % static_cast<int>(LanguageOptions().size());
        app::ReportUsage("menu_language", LanguageOptions()[static_cast<size_t>(next)].code);
        ChooseLanguage(runtime().settings(), next);
        // Every screen's texts in the new language, this one's too.
        for (const app::ScreenEntry& e : app::kScreens)
            if (platform::Node* screen = screens().ScreenNode(e.id))
                if (Screen* texts = screen->get_component<Screen>()) texts->RefreshTexts();
    }
}

}  // namespace ui
