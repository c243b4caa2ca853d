// The app's real screens headless, with a backend injected that records the draw lists: what
// a window would draw, checked without a display, and desktop input injected as a window
// backend would feed it.
#include <variant>

#include "../e2e/e2e_fixture.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/panel_error_screen.h"
#include "ui/screen.h"

namespace {

class HeadlessDraw : public e2e::AppTest {
  protected:
    // Not owned: the unique_ptr returned by the factory owns it, so it may be used only as long as
    // that object lives.
    platform::NullBackend* backend = nullptr;

    void Open() {
        ui::AppHarnessOptions options;
        options.makeBackend = [this](const platform::WindowRequest&) {
            auto b = std::make_unique<platform::NullBackend>(true);
            backend = b.get();
            return b;
        };
        Build(options);
    }
    platform::Node& Widget(const std::string& panel, const std::string& name) {
        platform::Node* root = harness->launcher().screens().ScreenNamed(panel);
        platform::Node* node = root ? root->find(name) : nullptr;
        if (!node) throw std::runtime_error(panel + " has no " + name);
        return *node;
    }
};

TEST_F(HeadlessDraw, TheWelcomeScreenDrawsItsButtonWithItsLabelInside) {
    Open();
    ASSERT_TRUE(harness->Reach(app::ScreenId::Video, 3000));
    const platform::DrawList& list = backend->last_draw_list();
    EXPECT_EQ(list.drawable, glm::ivec2(540, 960));
    platform::Node& start = Widget(app::ScreenName(app::ScreenId::Video), ui::SharedButton::kStart);
    const auto rect = platform::canvas_rect(start, list.drawable);
    ASSERT_TRUE(rect);
    const glm::vec4 colour = start.get_component<platform::Image>()->color;
    bool button = false;
    int glyphs_inside = 0;
    for (const platform::DrawCommand& c : list.commands) {
        if (const auto* q = std::get_if<platform::QuadCommand>(&c))
            button |=
                q->corners[0] == rect->min && q->corners[2] == rect->max() && q->color == colour;
        if (const auto* t = std::get_if<platform::TextCommand>(&c))
            for (const platform::GlyphQuad& g : t->glyphs)
                glyphs_inside += rect->contains(g.origin);
    }
    EXPECT_TRUE(button);
    EXPECT_GE(glyphs_inside, 3);  // the start label, laid out with the fixed metrics
}

TEST_F(HeadlessDraw, InjectedDesktopEventsReachHandlersAndAResizeReachesTheDrawList) {
    Open();
    ASSERT_TRUE(harness->Reach(app::ScreenId::Video, 3000));
    std::vector<std::string> seen;
    harness->runtime().add_input_handler([&](const platform::InputEvent& e) {
        if (const auto* k = std::get_if<platform::KeyEvent>(&e))
            seen.push_back(platform::key_name(k->key) + (k->mods.ctrl ? "+ctrl" : ""));
        if (std::holds_alternative<platform::WheelEvent>(e)) seen.push_back("wheel");
        if (std::holds_alternative<platform::ResizeEvent>(e)) seen.push_back("resize");
    });
    platform::Input& input = harness->runtime().input();
    input.key_down(platform::Key::Space);
    input.key_down(platform::Key::C, {.ctrl = true});
    input.wheel({0, -1});
    input.set_screen_size(1280, 720);
    harness->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Space", "C+ctrl", "wheel", "resize"}));
    const platform::DrawList& list = backend->last_draw_list();
    EXPECT_EQ(list.drawable, glm::ivec2(1280, 720));
    for (const platform::DrawCommand& c : list.commands) {
        if (const auto* ui = std::get_if<platform::UiBegin>(&c)) {
            // The 1080x1920 design fits whole: a landscape window's canvas is 1920 high.
            EXPECT_FLOAT_EQ(ui->canvas_size.y, 1920);
            EXPECT_FLOAT_EQ(ui->canvas_size.x, 1280 * 1920.0f / 720);
        }
    }
    EXPECT_TRUE(backend->set_clipboard("R U"));
    EXPECT_EQ(backend->clipboard(), "R U");
}

// The error screen leaves a window open for the cube view; what the screen beneath draws
// there (its face title, its bars and palette elsewhere) must not show through it.
TEST_F(HeadlessDraw, TheErrorScreenHidesTheScreenBeneath) {
    Open();
    platform::Node& topBar = Widget(app::ScreenName(app::ScreenId::Manual), "TopBar");
    const auto drawn = [&](const platform::Node& node) {
        const platform::DrawList& list = backend->last_draw_list();
        const auto rect = platform::canvas_rect(node, list.drawable);
        const glm::vec4 colour = node.get_component<platform::Image>()->color;
        for (const platform::DrawCommand& c : list.commands)
            if (const auto* q = std::get_if<platform::QuadCommand>(&c))
                if (rect && q->corners[0] == rect->min && q->corners[2] == rect->max() &&
                    q->color == colour)
                    return true;
        return false;
    };
    ASSERT_TRUE(harness->Reach(app::ScreenId::Manual, 3000));
    harness->Step(2);
    ASSERT_TRUE(drawn(topBar)) << "the check cannot see the manual screen's bar";
    ASSERT_TRUE(harness->Reach(app::ScreenId::ErrorPro, 3000));
    harness->Step(20);
    EXPECT_TRUE(topBar.active_in_scene());
    EXPECT_FALSE(drawn(topBar));
    // The error screen itself still draws its buttons.
    EXPECT_TRUE(
        drawn(Widget(app::ScreenName(app::ScreenId::ErrorPro), ui::ErrorProButton::kSolveAgain)));
}

}  // namespace
