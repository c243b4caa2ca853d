// The help screen in three languages, tall and wide: the steps of each tutorial top to
// bottom in order, no text box over another, every text within its box's width at the
// measured height; the page scrolls by wheel, drag and keys to its end; each tutorial is a
// turning cube drawn into the page, playing while it is on the screen and waiting while it is
// scrolled away; a wide window puts each picture beside its steps.
#include <algorithm>
#include <variant>

#include <opencv2/core.hpp>

#include "platform/device.h"
#include "platform/rect_transform.h"
#include "ui/panel_help.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"

namespace {

class Help : public e2e::AppTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        platform::set_language_override("");
        e2e::AppTest::TearDown();
    }
    platform::NullBackend* backend = nullptr;

    platform::Node& Open() {
        platform::set_language_override(GetParam());
        ui::AppHarnessOptions options;
        options.makeBackend = [this](const platform::WindowRequest&) {
            auto b = std::make_unique<platform::NullBackend>(true);
            backend = b.get();
            return b;
        };
        ui::AppHarness& app = Build(std::move(options));
        EXPECT_TRUE(app.Reach(app::ScreenId::Help, 600));
        return *app.launcher().screens().ScreenNode(app::ScreenId::Help);
    }
    platform::Rect RectOf(const platform::Node& n) {
        return *platform::canvas_rect(n, harness->runtime().input().screen_size());
    }
    static bool Apart(const platform::Rect& a, const platform::Rect& b) {
        return a.max().x <= b.min.x + 0.5f || b.max().x <= a.min.x + 0.5f ||
               a.max().y <= b.min.y + 0.5f || b.max().y <= a.min.y + 0.5f;
    }

    // No text box over another or over a tutorial's picture; each tutorial's steps in order
    // under its title, inside its block, and (wide) beside its picture or (tall) under it.
    void ExpectNoOverlap(platform::Node& help, bool wide) {
        std::vector<platform::Node*> texts;
        for (platform::Text* t : help.find_components<platform::Text>(false))
            if (!t->text.empty() && t->node().name() != "Label") texts.push_back(&t->node());
        ASSERT_GT(texts.size(), 12u);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const bool nested =
                    texts[j]->parent() == texts[i] || texts[i]->parent() == texts[j];
                EXPECT_TRUE(Apart(RectOf(*texts[i]), RectOf(*texts[j])) || nested)
                    << texts[i]->path() << " and " << texts[j]->path();
            }
        for (const char* block : {"Scan", "Manual", "Solution"}) {
            platform::Node& b = *help.find(block);
            const platform::Rect screen = RectOf(*b.find_child("Screen"));
            const platform::Rect controls = RectOf(*b.find_child("Controls"));
            EXPECT_LE(controls.max().y, screen.min.y + 0.5f) << block;
            float above = RectOf(*b.find_child("Title")).min.y;
            if (!wide) {
                EXPECT_LE(screen.max().y, above + 0.5f) << block << ": picture under the title";
                above = controls.min.y;
            }
            for (int i = 1; b.find_child("Step" + std::to_string(i)); ++i) {
                const platform::Rect step = RectOf(*b.find_child("Step" + std::to_string(i)));
                EXPECT_LE(step.max().y, above + 0.5f) << block << " step " << i;
                above = step.min.y;
                EXPECT_GE(step.min.y, RectOf(b).min.y)
                    << block << " step " << i << " leaves its block";
                EXPECT_TRUE(Apart(step, screen) && Apart(step, controls)) << block << " step " << i;
                if (wide) {
                    EXPECT_GE(step.min.x, screen.max().x) << block << " step " << i;
                }
            }
            EXPECT_GE(screen.min.y, RectOf(b).min.y) << block;
            EXPECT_GE(controls.min.y, RectOf(b).min.y) << block;
        }
    }
    // The picture the draw list shows in the node's rectangle, if any.
    std::shared_ptr<platform::Texture> DrawnPicture(platform::Node& cube) {
        const platform::Rect r = RectOf(cube);
        for (const platform::DrawCommand& c : backend->last_draw_list().commands)
            if (const auto* q = std::get_if<platform::QuadCommand>(&c))
                if (q->source.texture && glm::distance(q->corners[0], r.min) < 0.5f &&
                    glm::distance(q->corners[2], r.max()) < 0.5f)
                    return q->source.texture;
        return nullptr;
    }
};

TEST_P(Help, StepsInOrderNoTextOverAnotherAndThePageScrollsToItsEnd) {
    platform::Node& help = Open();
    auto* panel = help.get_component<ui::PanelHelp>();
    EXPECT_FALSE(panel->Landscape());
    ExpectNoOverlap(help, false);
    // The shortcuts end the page; wheel, drag and End bring them into view.
    platform::Node& shortcuts = *help.find("Shortcuts");
    const float screenTop =
        platform::Canvas::rect_for(harness->runtime().input().screen_size()).size.y;
    ASSERT_GT(panel->maxScroll(), 0);
    harness->runtime().input().pointer_move({270, 480});
    for (int i = 0; i < 60; ++i) harness->runtime().input().wheel({0, -1});
    harness->Step();
    EXPECT_EQ(panel->scroll(), panel->maxScroll());
    EXPECT_GE(RectOf(shortcuts).min.y, 0.0f);
    EXPECT_LE(RectOf(shortcuts).max().y, screenTop);
    harness->runtime().input().key_down(platform::Key::Home);
    harness->Step();
    EXPECT_EQ(panel->scroll(), 0);
    // Dragging up scrolls down.
    auto& in = harness->runtime().input();
    in.pointer_move({270, 300});
    in.pointer_down({270, 300});
    harness->Step();
    for (int y = 320; y <= 500; y += 20) {
        in.pointer_move({270, static_cast<float>(y)});
        harness->Step();
    }
    in.pointer_up({270, 500});
    harness->Step();
    EXPECT_NEAR(panel->scroll(),
                200 / platform::Canvas::scale_for(harness->runtime().input().screen_size()), 1.0f);
}

TEST_P(Help, TutorialsAreTurningCubesThatPlayOnTheScreenAndWaitWhenScrolledAway) {
    platform::Node& help = Open();
    auto* panel = help.get_component<ui::PanelHelp>();
    auto cubeNode = [&](const char* block) -> platform::Node& {
        return *help.find(block)->find_child("Screen")->find_child("Cube");
    };
    // At the top the scanning tutorial shows and plays: the draw list has its picture in
    // the picture's box, at the box's size in pixels, and the picture changes as it plays.
    harness->Step();
    ui::TutorialCube& scan = *panel->Tutorial(0);
    ui::TutorialCube& solution = *panel->Tutorial(2);
    std::shared_ptr<platform::Texture> picture = DrawnPicture(cubeNode("Scan"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture, scan.picture());
    const float scale = platform::Canvas::scale_for(harness->runtime().input().screen_size());
    EXPECT_NEAR(picture->rgba.cols, RectOf(cubeNode("Scan")).size.x * scale, 1.5);
    const float opened = scan.time();
    harness->Step(45);
    EXPECT_NEAR(scan.time(), opened + 1.5f, 0.1f);
    const cv::Mat first = picture->rgba.clone();
    harness->Step(30);
    EXPECT_GT(cv::norm(first, picture->rgba, cv::NORM_L1), 255.0 * 100);
    // The last tutorial is below the screen: it waits at its start, undrawn.
    EXPECT_EQ(solution.time(), 0);
    EXPECT_FALSE(DrawnPicture(cubeNode("Solution")));

    // Scrolled to the end: the pictures move up with the page; the last one plays and the
    // first waits where it was.
    const float solutionTop = RectOf(cubeNode("Solution")).max().y;
    harness->runtime().input().key_down(platform::Key::End);
    harness->Step();
    EXPECT_NEAR(RectOf(cubeNode("Solution")).max().y - solutionTop, panel->maxScroll(), 0.5f);
    const float scanStopped = scan.time();
    harness->Step(30);
    EXPECT_EQ(scan.time(), scanStopped);
    EXPECT_NEAR(solution.time(), 1.0f, 0.1f);
    ASSERT_TRUE(DrawnPicture(cubeNode("Solution")));
    // Pause keeps it where it is; play goes on from there.
    ASSERT_TRUE(platform::click_by_name(help, ui::HelpButton::kPauseSolution));
    harness->Step(30);
    const float paused = solution.time();
    EXPECT_NEAR(paused, 1.0f, 0.1f);
    ASSERT_TRUE(platform::click_by_name(help, ui::HelpButton::kPlaySolution));
    harness->Step(30);
    EXPECT_NEAR(solution.time(), paused + 1.0f, 0.1f);
    EXPECT_NEAR(help.find("SliderSolution")->get_component<platform::Slider>()->value(),
                solution.time() / solution.script().length, 0.05f);
    // Back at the top the first goes on from where it waited.
    harness->runtime().input().key_down(platform::Key::Home);
    harness->Step(31);
    EXPECT_NEAR(scan.time(), scanStopped + 1.0f, 0.1f);
}

TEST_P(Help, AWideWindowPutsEachPictureBesideItsStepsWithNothingOverAnother) {
    platform::Node& help = Open();
    auto* panel = help.get_component<ui::PanelHelp>();
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(1200, 800)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        harness->runtime().input().set_screen_size(size.x, size.y);
        harness->Step(2);
        ASSERT_TRUE(panel->Landscape());
        ExpectNoOverlap(help, true);
        // The page still scrolls to its end, and the picture follows its box's new size.
        harness->runtime().input().key_down(platform::Key::End);
        harness->Step();
        const platform::Rect shortcuts = RectOf(*help.find("Shortcuts"));
        EXPECT_GE(shortcuts.min.y, 0.0f);
        platform::Node& cube = *help.find("Solution")->find_child("Screen")->find_child("Cube");
        std::shared_ptr<platform::Texture> picture = DrawnPicture(cube);
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->rgba.cols, RectOf(cube).size.x * platform::Canvas::scale_for(size),
                    1.5);
        harness->runtime().input().key_down(platform::Key::Home);
        harness->Step();
    }
    harness->runtime().input().set_screen_size(540, 960);
    harness->Step(2);
    EXPECT_FALSE(panel->Landscape());
    ExpectNoOverlap(help, false);
}

// Keys and mouse for a mouse; once the pointer is a finger, the gestures a finger has.
TEST_P(Help, TheShortcutsBoxFollowsAMouseOrAFinger) {
    platform::Node& help = Open();
    platform::Node& box = *help.find("Shortcuts");
    auto text = [&](const char* part) { return ui::TextOf(box.find(part))->text; };
    const std::string mouseTitle = text("Title"), mouseLines = text("Mouse");
    ASSERT_TRUE(box.find("Keys")->active_self());
    platform::Input& input = harness->runtime().input();
    input.pointer_move({4, 600}, true);
    harness->Step();
    EXPECT_FALSE(box.find("Keys")->active_self()) << "keys shown to a finger";
    EXPECT_NE(text("Title"), mouseTitle);
    EXPECT_NE(text("Mouse"), mouseLines);
    EXPECT_FALSE(text("Mouse").empty());
    if (std::string(GetParam()) == "en") {
        EXPECT_EQ(text("Mouse"),
                  "Drag the cube with a finger to turn it; tap a step to jump there.");
    }
    ExpectNoOverlap(help, false);
    input.pointer_move({6, 600});
    harness->Step();
    EXPECT_TRUE(box.find("Keys")->active_self());
    EXPECT_EQ(text("Mouse"), mouseLines);
}

INSTANTIATE_TEST_SUITE_P(Languages, Help, ::testing::Values("en", "de", "ja"),
                         [](const auto& case_info) { return std::string(case_info.param); });

}  // namespace
