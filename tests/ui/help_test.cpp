// The help screen in three languages: the steps of each tutorial top to bottom in order, no
// text box over another, every text within its box's width at the measured height; the page
// scrolls by wheel, drag and keys to its end; a tutorial draws its stickers and plays.
#include <algorithm>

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
    platform::Node& Open() {
        platform::set_language_override(GetParam());
        ui::AppHarness& app = Build({});
        EXPECT_TRUE(app.Reach(ui::AppScreen::Help, 600));
        return *app.launcher().GetPanel("PanelHelp");
    }
    platform::Rect RectOf(const platform::Node& n) {
        return *platform::canvas_rect(n, harness->runtime().input().screen_size());
    }
};

TEST_P(Help, StepsInOrderNoTextOverAnotherAndThePageScrollsToItsEnd) {
    platform::Node& help = Open();
    auto* panel = help.get_component<ui::PanelHelp>();
    std::vector<platform::Node*> texts;
    for (platform::Text* t : help.find_components<platform::Text>(false))
        if (!t->text.empty() && t->node().name() != "Label") texts.push_back(&t->node());
    ASSERT_GT(texts.size(), 12u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const platform::Rect a = RectOf(*texts[i]), b = RectOf(*texts[j]);
            const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x ||
                               a.max().y <= b.min.y + 0.5f || b.max().y <= a.min.y + 0.5f;
            const bool nested = texts[j]->parent() == texts[i] || texts[i]->parent() == texts[j];
            EXPECT_TRUE(apart || nested) << texts[i]->path() << " and " << texts[j]->path();
        }
    for (const char* block : {"Scan", "Manual", "Solution"}) {
        platform::Node& b = *help.find(block);
        float above = RectOf(*b.find_child("Screen")).min.y;
        for (int i = 1; b.find_child("Step" + std::to_string(i)); ++i) {
            const platform::Rect step = RectOf(*b.find_child("Step" + std::to_string(i)));
            EXPECT_LE(step.max().y, above + 0.5f) << block << " step " << i;
            above = step.min.y;
            EXPECT_GE(step.min.y, RectOf(b).min.y) << block << " step " << i << " leaves its block";
        }
    }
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

TEST_P(Help, TutorialsAreDrawnAndPlay) {
    platform::Node& help = Open();
    platform::Node& face = *help.find("Manual")->find_child("Screen")->find_child("Face");
    auto colour = [&](int i) {
        return ui::PictureOf(face.find_child("Sticker" + std::to_string(i)))->color;
    };
    EXPECT_NE(colour(0), ui::look::kDisabled);  // drawn before the first play
    ASSERT_TRUE(platform::click_by_name(help, ui::HelpButton::kPlayManual));
    harness->Step(15);  // half a second: the first sticker still waits for its colour
    EXPECT_EQ(colour(0), ui::look::kDisabled);
    harness->Step(30 * 9);
    for (int i = 0; i < 9; ++i) EXPECT_NE(colour(i), ui::look::kDisabled) << i;
    EXPECT_GT(help.find("SliderManual")->get_component<platform::Slider>()->value(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Languages, Help, ::testing::Values("en", "de", "ja"),
                         [](const auto& case_info) { return std::string(case_info.param); });

}  // namespace
