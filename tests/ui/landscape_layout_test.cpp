// Landscape arrangements without a window: the layout's mapping of portrait places into the
// column and onto the stage, and the real screens headless resized through wide, HiDPI,
// square and small portrait sizes and back (what a window's resize events would do).
#include <gtest/gtest.h>

#include "../e2e/e2e_fixture.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"
#include "ui/landscape_layout.h"
#include "ui/panel_settings.h"
#include "ui/ui_kit.h"
#include "view/sticker_tile.h"

namespace {

using platform::Node;
using platform::Rect;

// The shared width is the smaller right edge minus the larger left edge, and the height likewise;
// both must exceed 2 canvas units. Spans 0 to 100 and 98 to 200 share exactly 2, so boxes that
// touch or graze by rounding do not count.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x) > 2 &&
           std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y) > 2;
}

// The walk starts at the node itself, so a node is under its own name. An empty list of names
// matches nothing, which lets screens without a stage pass {}.
bool Under(const Node& node, const std::vector<std::string>& names) {
    for (const Node* n = &node; n; n = n->parent())
        for (const std::string& name : names)
            if (n->name() == name) return true;
    return false;
}

TEST(LandscapeLayout, PortraitPlacesMoveIntoTheColumnAndComeBackExactly) {
    Node canvasNode("Canvas");
    canvasNode.add_component<platform::Canvas>();
    Node& root = ui::Fill(canvasNode, "Screen");
    // Places as screens build them: centred, from the left, from the right, stretched.
    struct Case {
        const char* name;
        glm::vec2 anchor, size, position;
        bool stretch;
    };
    const Case cases[] = {{"Top", ui::anchor::kTop, {1080, 180}, {0, -90}, false},
                          {"Left", {0, 0.5f}, {760, 1920}, {380, 0}, false},
                          {"Right", {1, 0.5f}, {150, 150}, {-95, 0}, false},
                          {"Offset", ui::anchor::kBottom, {320, 170}, {-355, 150}, false},
                          {"Stretch", {0, 0}, {0, 0}, {0, 0}, true}};
    ui::LandscapeLayout layout;
    for (const Case& c : cases) {
        Node& n = c.stretch ? ui::Fill(root, c.name)
                            : ui::Box(root, c.name, c.anchor, c.size, c.position);
        layout.InColumn(n);
    }
    Node& stage = ui::Box(root, "Stage", ui::anchor::kCentre, {880, 880}, {0, 60});
    // The stage has a size and offset of its own for the wide arrangement: 880 units in portrait
    // become 900, and the offset of 60 is then measured from the middle of the stage area.
    layout.InStage(stage, {900, 900}, {0, 60});

    const glm::ivec2 portraitScreen{540, 960}, wideScreen{1920, 1080};
    const Rect portrait = platform::Canvas::rect_for(portraitScreen);
    const Rect wide = platform::Canvas::rect_for(wideScreen);
    ASSERT_FALSE(ui::IsLandscape(portrait));
    ASSERT_TRUE(ui::IsLandscape(wide));
    // The rectangles are taken before the first Apply, so both later comparisons are against the
    // places as built and not as the layout left them.
    std::map<std::string, Rect> before;
    for (const Case& c : cases)
        before[c.name] = *platform::canvas_rect(*root.find(c.name), portraitScreen);

    // The first Apply reports a change even though the portrait places already hold; only a repeat
    // with the same canvas returns false.
    EXPECT_TRUE(layout.Apply(portrait));
    EXPECT_FALSE(layout.Apply(portrait));  // nothing changed
    EXPECT_TRUE(layout.Apply(wide));
    EXPECT_TRUE(layout.Landscape());
    const Rect column = ui::ColumnRect(wide);
    EXPECT_FLOAT_EQ(column.size.x, ui::kColumnWidth);
    EXPECT_FLOAT_EQ(column.max().x, wide.max().x);
    // The portrait design sits centred in the wider column, so half the spare width lies on each
    // side. A box whose left edge was at 100 is expected at column.min.x + inset + 100, whatever
    // side it was anchored to.
    const float inset = (ui::kColumnWidth - ui::kPortraitWidth) / 2;
    // The heights can be compared directly because both screen sizes give canvases of the same
    // height. The stretched case filled the portrait canvas, so it must keep that width and not
    // spread over the whole column.
    for (const Case& c : cases) {
        const Rect now = *platform::canvas_rect(*root.find(c.name), wideScreen);
        const Rect was = before[c.name];
        // The same place on the 1080 design, inside the column; the heights unchanged.
        EXPECT_NEAR(now.min.x, column.min.x + inset + was.min.x, 0.01f) << c.name;
        EXPECT_NEAR(now.size.x, was.size.x, 0.01f) << c.name;
        EXPECT_NEAR(now.min.y, was.min.y, 0.01f) << c.name;
        EXPECT_NEAR(now.size.y, was.size.y, 0.01f) << c.name;
    }
    const Rect onStage = *platform::canvas_rect(stage, wideScreen);
    EXPECT_NEAR(onStage.center().x, ui::StageRect(wide).center().x, 0.01f);
    EXPECT_NEAR(onStage.center().y, wide.center().y + 60, 0.01f);
    EXPECT_NEAR(onStage.size.x, 900, 0.01f);
    EXPECT_LE(ui::StageRect(wide).max().x, column.min.x);

    // A slide along y while wide is kept when the portrait places come back.
    root.find("Offset")->get_component<platform::RectTransform>()->anchored_position.y = 400;
    // Going back must undo the column mapping exactly, hence the tighter float comparisons below
    // than in the wide check.
    EXPECT_TRUE(layout.Apply(portrait));
    EXPECT_FALSE(layout.Landscape());
    for (const Case& c : cases) {
        const Rect now = *platform::canvas_rect(*root.find(c.name), portraitScreen);
        const Rect was = before[c.name];
        EXPECT_FLOAT_EQ(now.min.x, was.min.x) << c.name;
        EXPECT_FLOAT_EQ(now.size.x, was.size.x) << c.name;
        // Its x and width are still compared above; only y was moved by hand, and that is checked
        // on the anchored position after the loop.
        if (std::string(c.name) == "Offset") continue;  // slid
        EXPECT_FLOAT_EQ(now.min.y, was.min.y) << c.name;
    }
    EXPECT_FLOAT_EQ(
        root.find("Offset")->get_component<platform::RectTransform>()->anchored_position.y, 400);
    EXPECT_FLOAT_EQ(platform::canvas_rect(stage, portraitScreen)->center().x, portrait.center().x);
}

// The app headless; each main screen is resized through the sizes a desktop gives.
class LandscapeScreens : public e2e::AppTest {
  protected:
    glm::ivec2 Screen() { return harness->runtime().input().screen_size(); }
    // A few frames pass so that the layout and the cameras have taken up the new size before
    // anything is measured.
    void Resize(glm::ivec2 size) {
        harness->runtime().input().set_screen_size(size.x, size.y);
        harness->Step(3);
    }
    Node& Root(const std::string& panel) {
        return *harness->launcher().screens().ScreenNamed(panel);
    }
    // The result is dereferenced unchecked, so the node must have a rectangle on the canvas.
    Rect BoxOf(const Node& node) { return *platform::canvas_rect(node, Screen()); }

    // Where the cube view's stickers are drawn, in canvas units.
    std::optional<Rect> CubeBox() {
        // Uses the first active camera that draws meshes and encloses the centres of the tiles,
        // not their edges, so the box is slightly smaller than the drawn cube. Without a shown
        // view, such a camera or a tile there is no box, and callers must check for that.
        Node* view = harness->launcher().faces().CubeViewNode();
        if (!view || !view->active_in_scene()) return std::nullopt;
        for (auto* camera :
             harness->runtime().scene().root().find_components<platform::SceneCamera>(true)) {
            if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
            std::optional<Rect> box;
            for (view::StickerTile* tile : view->find_components<view::StickerTile>()) {
                // World position to screen pixels, then pixels to canvas units, so the result can
                // be compared with BoxOf at any window size.
                const glm::vec2 p =
                    platform::screen_to_canvas(glm::vec2(camera->world_to_screen_point(
                                                   tile->node().world_position(), Screen())),
                                               Screen());
                // The box starts at the first point with no size; starting from a zero rectangle
                // would pull the canvas origin into it. Points (300, 700) and (500, 400) then give
                // a minimum of (300, 400) and a size of (200, 300).
                if (!box) box = Rect{p, {0, 0}};
                const glm::vec2 lo = glm::min(box->min, p), hi = glm::max(box->max(), p);
                box = Rect{lo, hi - lo};
            }
            return box;
        }
        return std::nullopt;
    }

    // The shown controls (buttons, toggles, sliders) of a screen, off the stage nodes.
    std::vector<std::pair<const Node*, Rect>> Controls(const std::string& panel,
                                                       const std::vector<std::string>& stage,
                                                       const std::string& within) {
        // Keeps what the user can operate outside the stage; with `within` set, only what lies
        // under that node. Boxes without an area are dropped, since they cover nothing.
        std::vector<std::pair<const Node*, Rect>> out;
        for (platform::Selectable* s : Root(panel).find_components<platform::Selectable>()) {
            if (Under(s->node(), stage) || (!within.empty() && !Under(s->node(), {within})))
                continue;
            const Rect box = BoxOf(s->node());
            if (box.size.x > 0 && box.size.y > 0) out.emplace_back(&s->node(), box);
        }
        return out;
    }

    // At every size: the controls on the canvas and apart; wide, the stage (its nodes and
    // the cube with `cube`) left of every control, in portrait in the middle. Back at the
    // first size every control is where it was.
    void CheckSizes(const std::string& panel, const std::vector<std::string>& stage, bool cube,
                    const std::string& within = "") {
        // The starting places are keyed by node address, so the screen must keep its nodes through
        // all the resizes.
        const glm::ivec2 first = Screen();
        std::map<const Node*, Rect> start;
        for (const auto& [node, box] : Controls(panel, stage, within)) start[node] = box;
        // With no controls every loop below would pass without checking anything.
        ASSERT_FALSE(start.empty()) << panel;
        // 1280x720 and 1920x1080 at a window scale of 2, a 3:2 window, the landscape
        // threshold, a square and a small portrait one.
        for (glm::ivec2 size :
             {glm::ivec2{2560, 1440}, glm::ivec2{3840, 2160}, glm::ivec2{1200, 800},
              glm::ivec2{2400, 1920}, glm::ivec2{1000, 1000}, glm::ivec2{360, 640}}) {
            Resize(size);
            const std::string where =
                panel + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
            const Rect canvas = platform::Canvas::rect_for(Screen());
            const bool wide = ui::IsLandscape(canvas);
            // Landscape begins at a width of 5/4 of the height, the limit included: 2400x1920
            // gives 9600 on both sides and is wide, while 1000x1000 gives 4000 against 5000 and is
            // not.
            EXPECT_EQ(wide, size.x * 4 >= size.y * 5) << where;
            const auto controls = Controls(panel, stage, within);
            for (const auto& [node, box] : controls) {
                EXPECT_GE(box.min.x, -1) << where << " " << node->path();
                EXPECT_LE(box.max().x, canvas.max().x + 1) << where << " " << node->path();
                EXPECT_GE(box.min.y, -1) << where << " " << node->path();
                EXPECT_LE(box.max().y, canvas.max().y + 1) << where << " " << node->path();
            }
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                        << where << ": " << controls[i].first->path() << " covers "
                        << controls[j].first->path();
            std::optional<Rect> stageBox = cube ? CubeBox() : std::nullopt;
            if (cube) {
                ASSERT_TRUE(stageBox) << where;
            }
            // Grows the stage box to enclose each named node that is showing, on top of the cube
            // if there is one. Hidden nodes are left out, as their places do not matter to what is
            // seen.
            for (const std::string& name : stage)
                if (Node* n = Root(panel).find(name); n && n->active_in_scene()) {
                    const Rect b = BoxOf(*n);
                    if (!stageBox) stageBox = b;
                    const glm::vec2 lo = glm::min(stageBox->min, b.min);
                    const glm::vec2 hi = glm::max(stageBox->max(), b.max());
                    stageBox = Rect{lo, hi - lo};
                }
            // A screen with neither cube nor stage nodes, such as the settings, is done here for
            // this size: its controls have been checked and there is nothing to place them
            // against.
            if (!stageBox) continue;
            EXPECT_GE(stageBox->min.x, -1) << where;
            // In portrait the controls may lie above and below the stage, so only its centre is
            // checked, to within a tenth of the canvas width.
            if (!wide) {
                EXPECT_NEAR(stageBox->center().x, canvas.center().x, canvas.size.x * 0.1f) << where;
                continue;
            }
            EXPECT_LE(stageBox->max().x, ui::ColumnRect(canvas).min.x + 1) << where;
            // The column's edge alone would not notice a control that strays left out of the
            // column, so each one is held against the stage as well.
            for (const auto& [node, box] : controls)
                EXPECT_GE(box.min.x, stageBox->max().x - 2) << where << " " << node->path();
        }
        Resize(first);
        for (const auto& [node, box] : Controls(panel, stage, within)) {
            // Checked before the lookups, because start[node] would insert an empty rectangle for
            // an unknown control and compare with that.
            ASSERT_TRUE(start.count(node)) << panel << " " << node->path();
            EXPECT_NEAR(box.min.x, start[node].min.x, 0.01f) << panel << " " << node->path();
            EXPECT_NEAR(box.min.y, start[node].min.y, 0.01f) << panel << " " << node->path();
            EXPECT_NEAR(box.size.x, start[node].size.x, 0.01f) << panel << " " << node->path();
        }
    }
};

// One run of the app walks through the screens in turn. CheckSizes returns to the size it began
// with, and the blocks that resize on their own go back to 540x960, so that each screen starts in
// portrait.
TEST_F(LandscapeScreens, EveryMainScreenFollowsTheWindowsShape) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoScramble = "R U F' L2 D";
    Build(options);
    app::GameLauncher& launcher = harness->launcher();
    ASSERT_TRUE(harness->Reach(app::ScreenId::Video, 3000));
    CheckSizes(app::ScreenName(app::ScreenId::Video), {"CubeMark"}, false);
    ASSERT_TRUE(harness->Reach(app::ScreenId::Settings, 3000));
    CheckSizes(app::ScreenName(app::ScreenId::Settings), {}, false);
    ASSERT_TRUE(platform::click_by_name(Root(app::ScreenName(app::ScreenId::Settings)),
                                        ui::SettingsButton::kAbout));
    harness->Step(2);
    // The about page belongs to the settings screen, so the check is narrowed to its own controls;
    // those of the settings behind it are not to be compared with it.
    CheckSizes(app::ScreenName(app::ScreenId::Settings), {}, false, "AboutPage");
    ASSERT_TRUE(platform::click_by_name(Root(app::ScreenName(app::ScreenId::Settings)),
                                        ui::SettingsButton::kAboutClose));
    ASSERT_TRUE(harness->Reach(app::ScreenId::Main, 3000));
    // The cube must be showing and at rest, since its box changes while it turns.
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            Node* v = launcher.faces().CubeViewNode();
            return v && v->active_in_scene() && !launcher.faces().Rotating();
        },
        900));
    // The cube is left out of the stage here because on this screen it goes into the column when
    // wide; the loop below checks it separately.
    CheckSizes(app::ScreenName(app::ScreenId::Main), {"CameraFrame"}, false);
    // The small cube view is never over the frame, and goes into the column when wide.
    for (glm::ivec2 size : {glm::ivec2{2560, 1440}, glm::ivec2{1200, 800}, glm::ivec2{540, 960}}) {
        Resize(size);
        const auto cube = CubeBox();
        ASSERT_TRUE(cube) << size.x;
        EXPECT_FALSE(
            Overlap(*cube, BoxOf(*Root(app::ScreenName(app::ScreenId::Main)).find("CameraFrame"))))
            << size.x;
        const Rect canvas = platform::Canvas::rect_for(Screen());
        if (ui::IsLandscape(canvas)) {
            EXPECT_GE(cube->min.x, ui::ColumnRect(canvas).min.x) << size.x;
            // The camera picture stands behind the frame on the stage.
            Node* picture = harness->runtime().scene().root().find("CameraImage");
            ASSERT_TRUE(picture);
            EXPECT_NEAR(
                BoxOf(*picture).center().x,
                BoxOf(*Root(app::ScreenName(app::ScreenId::Main)).find("CameraFrame")).center().x,
                1)
                << size.x;
        }
    }
    {  // a phone held sideways: the hints readable, apart, in the column, over the cube
        // 844x390 is well past the landscape limit, and its few pixels of height make it the
        // hardest case for text.
        Resize({844, 390});
        const Rect canvas = platform::Canvas::rect_for(Screen());
        // Font sizes are in canvas units, so this factor turns them into real pixels: at 0.25
        // pixels per unit a size of 48 just reaches the 12 asked for below.
        const float pixelsPerUnit = platform::Canvas::scale_for(Screen());
        const auto cube = CubeBox();
        ASSERT_TRUE(cube);
        std::vector<Rect> hints;
        for (const char* name : {"Hint", "Tip1", "Tip2", "Tip3"}) {
            Node* n = Root("PanelMain").find(name);
            ASSERT_TRUE(n) << name;
            const platform::Text* text = n->get_component<platform::Text>();
            ASSERT_TRUE(text) << name;
            EXPECT_GE(text->font_size * pixelsPerUnit, 12) << name << ": too small to read";
            const Rect box = BoxOf(*n);
            EXPECT_GE(box.min.x, ui::ColumnRect(canvas).min.x - 1) << name;
            EXPECT_FALSE(Overlap(box, *cube)) << name << " covers the cube";
            // Room for two lines of its size.
            EXPECT_GE(box.size.y, 2 * text->font_size) << name;
            // Each hint is held against those placed before it, which covers every pair once.
            for (const Rect& other : hints) EXPECT_FALSE(Overlap(box, other)) << name;
            hints.push_back(box);
        }
        // Without a lower limit the hints could be kept clear of the cube by shrinking it to
        // almost nothing.
        EXPECT_GT(cube->size.y, canvas.size.y * 0.25f) << "the cube keeps a sensible size";
        Resize({540, 960});
    }
    ASSERT_TRUE(harness->Reach(app::ScreenId::Manual, 3000));
    harness->Step(5);
    // The cube alone is the stage on this screen, so no node names are given.
    CheckSizes(app::ScreenName(app::ScreenId::Manual), {}, true);
    {  // the stage has room for a larger cube than the portrait design
        // Heights are in canvas units, so the larger cube below comes from the arrangement and not
        // from the window having more pixels.
        const float portrait = CubeBox()->size.y;
        Resize({1920, 1080});
        EXPECT_GT(CubeBox()->size.y, 1.3f * portrait);
        Resize({540, 960});
        // The wide enlargement must not stay behind in portrait; half a unit is allowed for the
        // projection.
        EXPECT_NEAR(CubeBox()->size.y, portrait, 0.5f);
    }
    ASSERT_TRUE(harness->Reach(app::ScreenId::ErrorPro, 3000));
    harness->Step(5);
    // The three nodes count as one stage: their joint box must stay left of the column when wide
    // and near the middle in portrait.
    CheckSizes(app::ScreenName(app::ScreenId::ErrorPro), {"Net", "CubeWindow", "AsEntered"}, false);
    // Leaving the manual screen gives the cameras their plain lens back.
    Resize({1920, 1080});
    // The error screen lies over the manual one, so both are switched off, the upper first. The
    // window is still wide and no frame is stepped before the check, so the lenses must be reset
    // as the screens go inactive.
    Root(app::ScreenName(app::ScreenId::ErrorPro)).set_active(false);
    Root(app::ScreenName(app::ScreenId::Manual)).set_active(false);
    for (auto* camera :
         harness->runtime().scene().root().find_components<platform::SceneCamera>(true)) {
        // Holds for each camera found in the scene, not just the one that draws the cube, since a
        // leftover shift or zoom would displace whatever is shown next.
        EXPECT_EQ(camera->lens_shift, glm::vec2(0)) << camera->node().name();
        EXPECT_EQ(camera->lens_zoom, 1.0f) << camera->node().name();
    }
}

}  // namespace
