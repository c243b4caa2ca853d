// The menu of a desktop program: no store, review or web page behind any entry; the about
// page with the version, the privacy statement and the licence inside the app; the switch of
// shorter solutions kept in the settings store.
#include <fstream>
#include <sstream>

#include "base/version.h"
#include "ui/licence_text.h"
#include "ui/panel_settings.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"

namespace {

class Menu : public e2e::AppTest {
  protected:
    platform::Node& Open() {
        ui::AppHarness& app = Build({});
        EXPECT_TRUE(app.Reach(ui::AppScreen::Settings, 600));
        return *app.launcher().GetPanel("PanelSettings");
    }
    void Key(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step();
    }
    std::string TextAt(platform::Node& root, const std::string& name) {
        platform::Text* text = ui::TextOf(root.find(name));
        return text ? text->text : "<none>";
    }
};

TEST_F(Menu, EveryEntryStaysInsideTheAppAndTheAboutPageTellsVersionPrivacyAndLicence) {
    platform::Node& menu = Open();
    EXPECT_NE(TextAt(menu, "Title").find("Menu"), std::string::npos);
    const std::string version = "Version " + std::string(base::version());
    EXPECT_EQ(TextAt(menu, "Version"), version);
    for (const char* gone :
         {"Button_Privacy", "Button_Review", "Button_Contact", "Button_Term", "Button_Share"})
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
    EXPECT_EQ(TextAt(page, "LicenceText"), licence.str());
    EXPECT_EQ(std::string(ui::kLicenceText), licence.str());
    // The page is on top: the menu's entries wait; Esc closes the page, then the menu.
    EXPECT_FALSE(platform::click_by_name(menu, ui::SettingsButton::kHelp) &&
                 harness->launcher().GetPanel("PanelHelp")->active_self());
    Key(platform::Key::Escape);
    EXPECT_FALSE(page.active_in_scene());
    EXPECT_TRUE(menu.active_in_scene());
    Key(platform::Key::Escape);
    ASSERT_TRUE(harness->StepUntil([&] { return !menu.active_in_scene(); }, 60));
    EXPECT_TRUE(recorded->opened.empty());
    EXPECT_FALSE(log.contains("[Review]"));
}

TEST_F(Menu, ShorterSolutionsIsOnByDefaultAndKeptInTheSettings) {
    platform::Node& menu = Open();
    auto* toggle = menu.find(ui::PanelSettings::kShorterToggle)->get_component<platform::Toggle>();
    platform::SettingsStore& settings = harness->runtime().settings();
    EXPECT_TRUE(toggle->is_on());
    EXPECT_FALSE(settings.has_key(app::GameLauncher::kShorterSolutionsKey));
    EXPECT_TRUE(harness->launcher().ShorterSolutions());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::GameLauncher::kShorterSolutionsKey, 7), 0);
    EXPECT_FALSE(harness->launcher().ShorterSolutions());
    toggle->set_is_on(true);
    EXPECT_EQ(settings.get_int(app::GameLauncher::kShorterSolutionsKey), 1);
    EXPECT_TRUE(harness->launcher().ShorterSolutions());  // the solve road follows the switch
    EXPECT_TRUE(platform::SettingsStore(dir / "settings.json")
                    .get_int(app::GameLauncher::kShorterSolutionsKey) == 1);
    // Opened again, the menu shows the stored value; the other switch is its own.
    menu.set_active(false);
    menu.set_active(true);
    EXPECT_TRUE(toggle->is_on());
    EXPECT_EQ(
        menu.find(ui::PanelSettings::kResolveToggle)->get_component<platform::Toggle>()->is_on(),
        harness->launcher().ResolveColors());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::GameLauncher::kShorterSolutionsKey, 7), 0);
    EXPECT_FALSE(harness->launcher().ShorterSolutions());
}

TEST_F(Menu, ColourLettersIsOffByDefaultAndKeptInTheSettings) {
    platform::Node& menu = Open();
    auto* toggle = menu.find(ui::PanelSettings::kLettersToggle)->get_component<platform::Toggle>();
    platform::SettingsStore& settings = harness->runtime().settings();
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(settings.has_key(app::GameLauncher::kColourLettersKey));
    EXPECT_FALSE(harness->launcher().ColourLetters());
    toggle->set_is_on(true);
    EXPECT_TRUE(harness->launcher().ColourLetters());
    EXPECT_EQ(platform::SettingsStore(dir / "settings.json")
                  .get_int(app::GameLauncher::kColourLettersKey, 0),
              1);
    EXPECT_TRUE(harness->launcher().ShorterSolutions());  // its own switch
    menu.set_active(false);
    menu.set_active(true);
    EXPECT_TRUE(toggle->is_on());
    toggle->set_is_on(false);
    EXPECT_EQ(settings.get_int(app::GameLauncher::kColourLettersKey, 7), 0);
    EXPECT_FALSE(harness->launcher().ColourLetters());
}

}  // namespace
