// The scan screen's guards around a turning cube view and its menu with a cube in view, and
// the error screen's colour counts.
#include "platform/rect_transform.h"
#include "platform/ui_events.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_main.h"
#include "ui/screen.h"
#include "ui_fixture.h"

namespace {

// Drives the scan screen through its buttons while the cube view turns, and checks the error
// screen's count text on its own. The scan test is one sequence: start from the video panel, let a
// face be read, press Next, then try Check and Back during the turn and let the first face be read
// again.
class ScanScreen : public e2e::AppTest {};

TEST_F(ScanScreen, BackOrCheckWhileTheCubeTurnsDoNotBreakTheScan) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoScramble = "R U F' L";
    ui::AppHarness& app = Build(options);
    app::GameLauncher& launcher = app.launcher();
    platform::Node& main = *launcher.screens().ScreenNode(app::ScreenId::Main);
    auto* panel = main.get_component<ui::PanelMain>();
    auto enabled = [&](const char* b) {
        return main.find(b)->get_component<platform::Button>()->interactable &&
               main.find(b)->active_in_scene();
    };
    ASSERT_TRUE(app.StepUntil(
        [&] { return launcher.screens().ScreenNode(app::ScreenId::Video)->active_in_scene(); },
        400));
    platform::click_by_name(*launcher.screens().ScreenNode(app::ScreenId::Video),
                            ui::SharedButton::kStart);
    ASSERT_TRUE(app.StepUntil([&] { return enabled(ui::SharedButton::kNext); }, 2000));
    EXPECT_TRUE(platform::click_by_name(main, ui::SharedButton::kNext));
    app.Step(3);
    ASSERT_TRUE(launcher.faces().Rotating());
    // The check grid would correct a face nobody is looking at.
    platform::click_by_name(main, ui::MainButton::kCheck);
    EXPECT_FALSE(panel->CheckOpen());
    // Back while turning: the turn stops and scanning starts over from the first face.
    EXPECT_TRUE(platform::click_by_name(main, ui::SharedButton::kBack));
    ASSERT_TRUE(app.StepUntil([&] { return !panel->recogColor; }, 60));
    EXPECT_FALSE(launcher.faces().Rotating());
    ASSERT_TRUE(app.StepUntil([&] { return panel->recogColor; }, 2000));
    app.Step(2);
    EXPECT_EQ(launcher.CurrentState(), app::EState::Recognition);
    EXPECT_EQ(launcher.faces().Road().recognitionFace, 0);
    ASSERT_TRUE(app.StepUntil([&] { return enabled(ui::SharedButton::kNext); }, 2000));
    EXPECT_TRUE(launcher.faces().EnteredFace(cube::EFaceName::Up)->succeed);
}

// With a cube in view the top bar shows the back button and the cube's size; the menu (and
// with it the settings, the About page and colouring by hand) stays in reach beside help.
TEST_F(ScanScreen, TheMenuStaysInReachWhileACubeIsInView) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    ui::AppHarness& app = Build(options);
    ASSERT_TRUE(app.Reach(app::ScreenId::Main, 3000));
    platform::Node& main = *app.launcher().screens().ScreenNode(app::ScreenId::Main);
    ASSERT_TRUE(app.StepUntil([&] { return main.find("SizeLabel")->active_in_scene(); }, 2000));
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        app.runtime().input().set_screen_size(size.x, size.y);
        app.Step(2);
        const auto rect = [&](const char* name) {
            return *platform::canvas_rect(*main.find(name), size);
        };
        platform::Node& menu = *main.find(ui::MainButton::kMenu);
        ASSERT_TRUE(menu.active_in_scene());
        const platform::Rect at = rect(ui::MainButton::kMenu);
        for (const char* other : {ui::SharedButton::kBack, ui::SharedButton::kHelp}) {
            const platform::Rect o = rect(other);
            EXPECT_TRUE(at.max().x <= o.min.x || o.max().x <= at.min.x)
                << other << " overlaps the menu at " << size.x << "x" << size.y;
        }
        const platform::Node* hit = platform::UiEvents::pick(
            app.runtime().scene(), platform::canvas_to_screen(at.center(), size), size);
        while (hit && hit != &menu) hit = hit->parent();
        EXPECT_EQ(hit, &menu) << "something covers the menu";
    }
    EXPECT_TRUE(platform::click_by_name(main, ui::MainButton::kMenu));
    ASSERT_TRUE(app.StepUntil(
        [&] {
            return app.launcher().screens().ScreenNode(app::ScreenId::Settings)->active_in_scene();
        },
        60));
}

TEST(ErrorScreen, CountsOtherThanNTimesNShowLargeAndRed) {
    struct Case {
        int count, n;
        const char* text;
    };
    // The expected count is n times n: 4 for n = 2, so 5 is marked, and 16 for n = 4, so 0 is
    // marked too.
    for (Case c : {Case{4, 2, "4"}, Case{5, 2, "<size=72><color=red>5</color></size>"},
                   Case{9, 3, "9"}, Case{0, 4, "<size=72><color=red>0</color></size>"}})
        EXPECT_EQ(ui::PanelErrorPro::CountText(c.count, c.n), c.text);
}

// A screen whose builder forgot its texts fails at the first text it registers or asks for,
// instead of showing empty titles; one built with texts fills them.
class ScreenTexts : public e2e::AppTest {};

TEST_F(ScreenTexts, AScreenBuiltWithoutTextsFailsLoudly) {
    struct Probe : ui::Screen {
        using Screen::FillTexts;
        using Screen::Screen;
        using Screen::Text;
    };
    struct Texts : app::TextSource {
        std::string Text(app::TextId id) const override {
            return "#" + std::to_string(app::RowOf(id));
        }
    };
    platform::Node title("Title");
    title.add_component<platform::Text>();

    Probe drawOnly;
    EXPECT_THROW(drawOnly.RegisterText(title, app::TextId::kNext), std::logic_error);
    EXPECT_THROW(drawOnly.Text(app::TextId::kNext), std::logic_error);

    const Texts texts;
    Probe withTexts(texts, Build({}).runtime());
    withTexts.RegisterText(title, app::TextId::kNext);
    withTexts.FillTexts();
    EXPECT_EQ(title.get_component<platform::Text>()->text,
              "#" + std::to_string(app::RowOf(app::TextId::kNext)));
}

// A step button's arrow follows its activity, pointing back on a "Previous" button.
TEST(StepArrow, PictureFollowsActivityAndDirection) {
    platform::Resources resources{std::filesystem::temp_directory_path()};
    cv::Mat pixel(1, 1, CV_8UC4, cv::Scalar(255));
    const struct {
        bool active, back;
        const char* sprite;
    } cases[] = {
        {true, false, "Atlas/All/img_nexton"},
        {false, false, "Atlas/All/img_nextoff"},
        {true, true, "Atlas/All/img_prevon"},
        {false, true, "Atlas/All/img_prevoff"},
    };
    for (const auto& c : cases) resources.add_sprite(c.sprite, pixel);
    platform::Node root("root");
    auto& img = root.create_child("arrow").add_component<platform::Image>();
    for (const auto& c : cases) {
        ui::SetArrowSprite(resources, img, c.active, c.back);
        EXPECT_EQ(img.sprite_name, c.sprite) << c.active << c.back;
    }
}

}  // namespace
