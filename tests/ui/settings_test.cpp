// The menu of a desktop program: no store, review or web page behind any entry; the about
// page with the version, the privacy statement and the licence inside the app; the switch of
// shorter solutions kept in the settings store.
#include <fstream>
#include <sstream>

#include "base/version.h"
#include "platform/device.h"
#include "platform/rich_text.h"
#include "platform/text_layout.h"
#include "ui/language_choice.h"
#include "ui/licence_text.h"
#include "ui/panel_main.h"
#include "ui/panel_settings.h"
#include "ui/screen.h"
#include "ui/solve_request.h"
#include "ui/stored_camera.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"
#include "view/demo_camera.h"

namespace {

class Menu : public e2e::AppTest {
  protected:
    platform::Node& Open() {
        ui::AppHarness& app = Build({});
        EXPECT_TRUE(app.Reach(app::ScreenId::Settings, 600));
        return *app.launcher().screens().ScreenNode(app::ScreenId::Settings);
    }
    void Key(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step();
    }
    std::string TextAt(platform::Node& root, const std::string& name) {
        platform::Text* text = ui::TextOf(root.find(name));
        return text ? platform::plain_text(text->text) : "<none>";
    }
};

TEST_F(Menu, EveryEntryStaysInsideTheAppAndTheAboutPageTellsVersionPrivacyAndLicence) {
    platform::Node& menu = Open();
    EXPECT_NE(TextAt(menu, "Title").find("Menu"), std::string::npos);
    const std::string version = "Version " + std::string(base::version());
    EXPECT_EQ(TextAt(menu, "Version"), version);
    for (const char* gone : {"Button_Privacy", "Button_Review", "Button_Contact", "Button_Term",
                             ui::SharedButton::kShare})
        EXPECT_EQ(menu.find(gone), nullptr) << gone;
    ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kAbout));
    harness->Step();
    platform::Node& page = *menu.find("AboutPage");
    EXPECT_TRUE(page.active_in_scene());
    EXPECT_EQ(TextAt(page, "AboutVersion"), version);
    EXPECT_NE(TextAt(page, "PrivacyText").find("nothing is sent"), std::string::npos);
    // The licence shown is the one the sources carry.
    std::ifstream file(std::string(CUBEWISE_TEST_DATA) + "/../../LICENSE");
    std::stringstream licence;
    licence << file.rdbuf();
    ASSERT_FALSE(licence.str().empty());
    EXPECT_EQ(std::string(ui::kLicenceText), licence.str());
    // Its paragraphs wrap to the page: no line break but between paragraphs.
    const std::string shown = TextAt(page, "LicenceText");
    EXPECT_EQ(shown, platform::unwrap_paragraphs(licence.str()));
    EXPECT_NE(shown.find("a copy of this software"), std::string::npos);
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 2))
        EXPECT_EQ(shown.substr(at, 2), "\n\n") << at;
    // The page is on top: the menu's entries wait; Esc closes the page, then the menu.
    EXPECT_FALSE(platform::click_by_name(menu, ui::SettingsButton::kHelp) &&
                 harness->launcher().screens().ScreenNode(app::ScreenId::Help)->active_self());
    Key(platform::Key::Escape);
    EXPECT_FALSE(page.active_in_scene());
    EXPECT_TRUE(menu.active_in_scene());
    Key(platform::Key::Escape);
    ASSERT_TRUE(harness->StepUntil([&] { return !menu.active_in_scene(); }, 60));
    EXPECT_TRUE(recorded->opened.empty());
    EXPECT_FALSE(log.contains("[Review]"));
}

TEST_F(Menu, TheLanguageChosenInTheMenuIsKeptAndShownAtOnce) {
    platform::Node& menu = Open();
    auto label = [](platform::Node& root, const char* button) {
        platform::Text* text = ui::ButtonLabel(*root.find(button));
        return text ? platform::plain_text(text->text) : "<none>";
    };
    platform::SettingsStore& settings = harness->runtime().settings();
    EXPECT_EQ(label(menu, ui::SettingsButton::kLanguage), "Language: as the system");
    // System, English, German: the menu and the screen behind it change at once.
    ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kLanguage));
    EXPECT_EQ(settings.get_string(ui::kLanguageKey), "en");
    ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kLanguage));
    EXPECT_EQ(settings.get_string(ui::kLanguageKey), "de");
    EXPECT_EQ(platform::system_language(), platform::SystemLanguage::German);
    EXPECT_EQ(label(menu, ui::SettingsButton::kLanguage), "Sprache: Deutsch");
    EXPECT_EQ(label(menu, ui::SettingsButton::kHelp), "Hilfe");
    platform::Node& welcome = *harness->launcher().screens().ScreenNode(app::ScreenId::Video);
    EXPECT_EQ(label(welcome, ui::SharedButton::kStart), "Starten");
    platform::Node& main = *harness->launcher().screens().ScreenNode(app::ScreenId::Main);
    EXPECT_EQ(label(main, ui::MainButton::kManual), "Manuell");
    EXPECT_EQ(label(main, ui::MainButton::kScan), "Scannen");
    // Kept for the next start, which takes it unless --lang says otherwise.
    platform::set_language_override("");
    ui::ApplyStoredLanguage(platform::SettingsStore(dir / "settings.json"));
    EXPECT_EQ(platform::system_language(), platform::SystemLanguage::German);
    // All the way round: the system's language again, nothing stored.
    for (size_t i = 2; i < ui::LanguageOptions().size(); ++i)
        ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kLanguage));
    EXPECT_FALSE(settings.has_key(ui::kLanguageKey));
    // A stored name that is no language of the table is the system's.
    settings.set_string(ui::kLanguageKey, "xx");
    EXPECT_EQ(ui::StoredLanguage(settings), 0);
    platform::set_language_override("");
}

TEST_F(Menu, SwitchesReadDifferentlyOnAndOff) {
    platform::Node& menu = Open();
    for (const char* name : {ui::PanelSettings::kResolveToggle, ui::PanelSettings::kShorterToggle,
                             ui::PanelSettings::kLettersToggle}) {
        platform::Node& node = *menu.find(name);
        auto* toggle = node.get_component<platform::Toggle>();
        auto look = [&] {
            return std::pair{ui::PictureOf(&node)->color,
                             node.find_child("Checkmark")->active_self()};
        };
        toggle->set_is_on(true);
        const auto on = look();
        toggle->set_is_on(false);
        const auto off = look();
        EXPECT_TRUE(on.second) << name;
        EXPECT_FALSE(off.second) << name;
        EXPECT_NE(on.first, off.first) << name << ": the same colour on and off";
    }
}

TEST_F(Menu, ShorterSolutionsIsOnByDefaultAndKeptInTheSettings) {
    platform::Node& menu = Open();
    auto* toggle = menu.find(ui::PanelSettings::kShorterToggle)->get_component<platform::Toggle>();
    platform::SettingsStore& settings = harness->runtime().settings();
    EXPECT_TRUE(toggle->is_on());
    EXPECT_FALSE(settings.has_key(app::Preferences::kShorterSolutionsKey));
    EXPECT_TRUE(harness->launcher().preferences().ShorterSolutions());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::Preferences::kShorterSolutionsKey, 7), 0);
    EXPECT_FALSE(harness->launcher().preferences().ShorterSolutions());
    toggle->set_is_on(true);
    EXPECT_EQ(settings.get_int(app::Preferences::kShorterSolutionsKey), 1);
    EXPECT_TRUE(
        harness->launcher().preferences().ShorterSolutions());  // the solve road follows the switch
    EXPECT_TRUE(platform::SettingsStore(dir / "settings.json")
                    .get_int(app::Preferences::kShorterSolutionsKey) == 1);
    // Opened again, the menu shows the stored value; the other switch is its own.
    menu.set_active(false);
    menu.set_active(true);
    EXPECT_TRUE(toggle->is_on());
    EXPECT_EQ(
        menu.find(ui::PanelSettings::kResolveToggle)->get_component<platform::Toggle>()->is_on(),
        harness->launcher().preferences().ResolveColors());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::Preferences::kShorterSolutionsKey, 7), 0);
    EXPECT_FALSE(harness->launcher().preferences().ShorterSolutions());
}

// "Optimal (slow)" is off for a new user, kept in the settings file and shown as stored;
// the solve road takes it (tests/e2e/optimal_choice_test.cpp).
TEST_F(Menu, OptimalIsOffByDefaultAndKeptInTheSettings) {
    platform::Node& menu = Open();
    auto* toggle = menu.find(ui::PanelSettings::kOptimalToggle)->get_component<platform::Toggle>();
    EXPECT_FALSE(toggle->is_on());
    toggle->set_is_on(true);
    EXPECT_EQ(platform::SettingsStore(dir / "settings.json")
                  .get_int(app::Preferences::kOptimalSolutionsKey),
              1);
    // The choice reaches the solve it changes.
    EXPECT_TRUE(harness->launcher().faces().Road().optimalSolutions);
    menu.set_active(false);
    menu.set_active(true);
    EXPECT_TRUE(toggle->is_on());
    toggle->set_is_on(false);
    EXPECT_EQ(harness->runtime().settings().get_int(app::Preferences::kOptimalSolutionsKey, 7), 0);
    EXPECT_FALSE(harness->launcher().faces().Road().optimalSolutions);
}

TEST_F(Menu, ColourLettersIsOffByDefaultAndKeptInTheSettings) {
    platform::Node& menu = Open();
    auto* toggle = menu.find(ui::PanelSettings::kLettersToggle)->get_component<platform::Toggle>();
    platform::SettingsStore& settings = harness->runtime().settings();
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(settings.has_key(app::Preferences::kColourLettersKey));
    EXPECT_FALSE(harness->launcher().preferences().ColourLetters());
    toggle->set_is_on(true);
    EXPECT_TRUE(harness->launcher().preferences().ColourLetters());
    EXPECT_EQ(platform::SettingsStore(dir / "settings.json")
                  .get_int(app::Preferences::kColourLettersKey, 0),
              1);
    EXPECT_TRUE(harness->launcher().preferences().ShorterSolutions());  // its own switch
    menu.set_active(false);
    menu.set_active(true);
    EXPECT_TRUE(toggle->is_on());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::Preferences::kColourLettersKey, 7), 0);
    EXPECT_FALSE(harness->launcher().preferences().ColourLetters());
}

}  // namespace

namespace {

// Over the scan screen the menu's camera entry switches the running camera at once (and keeps
// the choice for the next start): a run without a camera scans the demo cube after one tap.
// "As started" goes back to the run's own camera, none here, so the demo cube stays.
TEST_F(Menu, TheCameraChosenInTheMenuRunsAtOnceOverTheScanScreen) {
    ui::AppHarness& app = Build({});
    ASSERT_TRUE(app.Reach(app::ScreenId::Video, 600));
    platform::click_by_name(*app.launcher().screens().ScreenNode(app::ScreenId::Video),
                            ui::SharedButton::kStart);
    platform::Node& main = *app.launcher().screens().ScreenNode(app::ScreenId::Main);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            platform::Node* offer = main.find("NoCameraPart");
            return offer && offer->active_in_scene();
        },
        300));
    ASSERT_EQ(app.demo(), nullptr);
    ASSERT_TRUE(app.Reach(app::ScreenId::Settings, 600));
    platform::Node& menu = *app.launcher().screens().ScreenNode(app::ScreenId::Settings);
    const std::vector<std::string> options = ui::CameraOptions();
    ASSERT_GE(options.size(), 2u);
    ASSERT_EQ(options[1], "demo");
    ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kCamera));
    EXPECT_EQ(ui::StoredCamera(app.runtime().settings(), options), "demo");
    ASSERT_NE(app.demo(), nullptr) << "the demo camera did not start";
    EXPECT_NE(ui::ButtonLabel(*menu.find(ui::SettingsButton::kCamera))->text.find("Demo"),
              std::string::npos);
    ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kClose));
    // The scan reads the demo cube: the first face makes the way on usable.
    auto* next = main.find(ui::SharedButton::kNext)->get_component<platform::Button>();
    EXPECT_TRUE(
        app.StepUntil([&] { return next->interactable && next->node().active_in_scene(); }, 2000));
    // Round to "as started" (past any devices): the run began without a camera, the demo
    // cube stays.
    ASSERT_TRUE(app.Reach(app::ScreenId::Settings, 600));
    view::DemoCamera* demo = app.demo();
    for (size_t i = 1; i < options.size(); ++i)
        ASSERT_TRUE(platform::click_by_name(menu, ui::SettingsButton::kCamera));
    EXPECT_EQ(ui::StoredCamera(app.runtime().settings(), options), "");
    EXPECT_EQ(app.demo(), demo);
}

// Over the manual screen the choice only waits for the next start: no camera starts under it.
TEST_F(Menu, TheCameraChosenOverAnotherScreenWaitsForTheNextStart) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    ui::AppHarness& app = Build(options);
    ASSERT_TRUE(app.Reach(app::ScreenId::Manual, 3000));
    view::DemoCamera* demo = app.demo();
    ui::PanelSettings* menu = app.launcher()
                                  .screens()
                                  .ScreenNode(app::ScreenId::Settings)
                                  ->get_component<ui::PanelSettings>();
    app.launcher().screens().ShowPanel(app::ScreenId::Settings, true);
    app.Step(2);
    menu->OnClick(ui::SettingsButton::kCamera);
    EXPECT_EQ(ui::StoredCamera(app.runtime().settings(), ui::CameraOptions()), "demo");
    EXPECT_EQ(app.demo(), demo) << "a camera was started under the manual screen";
}

}  // namespace
