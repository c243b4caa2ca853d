// Every button and toggle a user can reach, pressed once from every main screen, in the
// portrait and the landscape layout: whatever it opens (an overlay, another screen, the step
// list) must open without the app failing, and its own buttons must answer too.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
#include "ui_fixture.h"

namespace {

struct Control {
    app::ScreenId screen;
    std::string name;
    bool operator<(const Control& o) const {
        return screen != o.screen ? screen < o.screen : name < o.name;
    }
};

class ScreenSweep : public e2e::EnglishAppTest {
  protected:
    std::vector<app::ScreenId> Shown() {
        std::vector<app::ScreenId> shown;
        for (const app::ScreenEntry& e : app::kScreens)
            if (platform::Node* n = harness->launcher().screens().ScreenNode(e.id);
                n && n->active_in_scene())
                shown.push_back(e.id);
        return shown;
    }
    // The shown, interactable buttons and toggles of the shown screens.
    // Whether a pointer at the middle of `node` lands on it (not on a screen over it).
    bool Reachable(const platform::Node& node) {
        const glm::ivec2 screen = harness->runtime().input().screen_size();
        const std::optional<platform::Rect> rect = platform::canvas_rect(node, screen);
        if (!rect) return false;
        const platform::Node* hit = platform::UiEvents::pick(
            harness->runtime().scene(), platform::canvas_to_screen(rect->center(), screen), screen);
        for (; hit; hit = hit->parent())
            if (hit == &node) return true;
        return false;
    }
    // Numbered siblings (the nine cells of a face, ...) answer alike: one of them stands for all.
    std::set<Control> Controls() {
        std::set<Control> out;
        std::set<std::pair<app::ScreenId, std::string>> kinds;
        const auto add = [&](app::ScreenId id, const std::string& name) {
            const std::string kind = name.substr(0, name.find_last_not_of("0123456789") + 1);
            if (kinds.insert({id, kind}).second) out.insert({id, name});
        };
        for (app::ScreenId id : Shown()) {
            platform::Node& root = *harness->launcher().screens().ScreenNode(id);
            for (auto* b : root.find_components<platform::Button>(true))
                if (b->interactable && b->node().active_in_scene() && Reachable(b->node()))
                    add(id, b->node().name());
            for (auto* t : root.find_components<platform::Toggle>(true))
                if (t->interactable && t->node().active_in_scene() && Reachable(t->node()))
                    add(id, t->node().name());
        }
        return out;
    }
    bool Press(const Control& c) {
        platform::Node* root = harness->launcher().screens().ScreenNode(c.screen);
        if (!root) return false;
        for (platform::Node* n : root->find_all(c.name)) {
            if (auto* b = n->get_component<platform::Button>(); b && b->click()) return true;
            if (auto* t = n->get_component<platform::Toggle>(); t && t->click()) return true;
        }
        return false;
    }
};

TEST_F(ScreenSweep, EveryControlOpensWhatItOpensInBothLayouts) {
    int pressed = 0, opened = 0;
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)})
        for (app::ScreenId goal : {app::ScreenId::Video, app::ScreenId::Settings,
                                   app::ScreenId::Help, app::ScreenId::Main, app::ScreenId::Manual,
                                   app::ScreenId::ErrorPro, app::ScreenId::Solve}) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y << " " << app::ScreenName(goal));
            // A fresh app for each screen: what one screen's controls leave behind (an edited
            // cube, a changed setting) does not decide whether the next screen is reached.
            ui::AppHarnessOptions options;
            options.camera = "demo";
            options.demoScramble = "R U F' L2";
            ui::AppHarness& app = Build(options);
            app.runtime().input().set_screen_size(size.x, size.y);
            ASSERT_TRUE(app.Reach(goal, 3000, 10));
            for (const Control& c : Controls()) {
                SCOPED_TRACE(std::string(app::ScreenName(c.screen)) + " " + c.name);
                ASSERT_TRUE(app.Reach(goal, 3000, 4));
                const std::vector<app::ScreenId> before = Shown();
                if (!Press(c)) continue;  // hidden by the return to the screen
                ++pressed;
                app.Step(30);
                // What the press opened answers its own controls.
                for (app::ScreenId id : Shown()) {
                    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
                    ++opened;
                    for (const Control& inner : Controls())
                        if (inner.screen == id && Press(inner)) app.Step(10);
                }
                app.Step(20);
            }
            TearDown();
            SetUp();
        }
    EXPECT_GT(pressed, 80);
    EXPECT_GT(opened, 12);
}

}  // namespace
