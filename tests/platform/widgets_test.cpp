/*
 * Checks the widgets and their layout without a window: each test builds its nodes by hand and
 * reads the results back. Pointer input takes one path throughout: a canvas point becomes a screen
 * pixel, is queued in Input, is published by begin_frame, and only then reaches the widgets
 * through UiEvents::process. Layout, grid and scroll list are driven by direct calls instead, so
 * they need no frames. Canvas coordinates grow upwards, which is why lower rows have smaller y
 * values.
 */
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/layout.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_events.h"

namespace platform {
namespace {

// A 540x960 screen: canvas 1080x1920, half a pixel per canvas unit.
const glm::ivec2 kPortrait{540, 960};

// The scene must be declared before the canvas, because the canvas reference is initialised from a
// node the scene owns.
struct Screen {
    Scene scene;
    Node& canvas = scene.root().create_child("Canvas");
    std::vector<std::string> clicks;
    Screen() { canvas.add_component<Canvas>(); }
    // A widget with a picture at a canvas point (centre) and size.
    Node& widget(Node& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
        Node& n = parent.create_child(name);
        // Anchored to the parent's lower left corner, so the centre is counted from there and not
        // from the middle of the parent.
        n.add_component<RectTransform>().set_fixed({0, 0}, size, center);
        // The picture is what makes the widget catch the pointer, with or without a button on it.
        n.add_component<Image>();
        return n;
    }
    void tap(Input& in, UiEvents& ui, glm::vec2 canvas_point) {
        const glm::vec2 p = canvas_to_screen(canvas_point, kPortrait);
        in.pointer_down(p);
        in.pointer_up(p);
        // Two frames are run so that press and release are both handled even if they come out in
        // different frames.
        for (int i = 0; i < 2; ++i) {
            in.begin_frame();
            ui.process(scene, in);
        }
    }
};

TEST(Widgets, RectTransformAnchorsPivotAndScale) {
    const Rect parent{{0, 0}, {1080, 1920}};
    RectTransform rt;
    rt.anchor_min = rt.anchor_max = {0.5f, 0};
    rt.pivot = {0.5f, 0};
    rt.anchored_position = {0, -1080};
    rt.size_delta = {1080, 1069};
    // The anchor point is (540, 0). Half the width to its left gives x = 540 - 540 = 0; the pivot
    // is at the bottom, so y is the offset itself, -1080.
    Rect r = rt.compute(parent);
    EXPECT_EQ(r.min, glm::vec2(0, -1080));
    EXPECT_EQ(r.size, glm::vec2(1080, 1069));
    rt.set_stretch();
    rt.pivot = {0.5f, 0.5f};
    rt.size_delta = {-40, -40};
    // Stretched, the size delta is added to the parent's size: 1080 - 40 and 1920 - 40, then
    // halved by the scale to 520 x 940. The centre is (540, 960) only if set_stretch also drops
    // the earlier position of -1080.
    r = rt.compute(parent, {0.5f, 0.5f});
    EXPECT_EQ(r.size, glm::vec2(520, 940));
    EXPECT_EQ(r.center(), glm::vec2(540, 960));
    EXPECT_EQ(Canvas::rect_for({540, 960}).size, glm::vec2(1080, 1920));
    // Wider or longer than 9:16: the reference fits by its height or its width.
    EXPECT_EQ(Canvas::rect_for({1080, 1080}).size, glm::vec2(1920, 1920));
    // The height of 1920 sets the scale: 720 / 1920 = 0.375 pixels a unit, so the width is 1280 /
    // 0.375 = 3413.33.
    EXPECT_NEAR(Canvas::rect_for({1280, 720}).size.x, 3413.33f, 0.01f);
    EXPECT_EQ(Canvas::rect_for({1280, 720}).size.y, 1920);
    EXPECT_EQ(Canvas::rect_for({540, 1200}).size, glm::vec2(1080, 2400));
}

TEST(Widgets, TapClicksTheTopmostInteractableButtonOnly) {
    Screen s;
    Node& next = s.widget(s.canvas, "Button_Next", {200, 200}, {100, 100});
    Node& prev = s.widget(s.canvas, "Button_Previous", {600, 200}, {100, 100});
    next.add_component<Button>();
    prev.add_component<Button>().interactable = false;
    // A label child inside the button: it takes no rays, so the button still gets the tap.
    Node& label = next.create_child("Label");
    label.add_component<RectTransform>().set_stretch();
    label.add_component<Text>();
    bind_clicks(s.canvas, [&](Node& b) { s.clicks.push_back(b.name()); });

    Input in;
    in.set_screen_size(kPortrait.x, kPortrait.y);
    UiEvents ui;
    s.tap(in, ui, {200, 200});
    s.tap(in, ui, {600, 200});  // disabled
    s.tap(in, ui, {900, 900});  // nothing there
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Button_Next"}));
    EXPECT_FALSE(ui.pointer_over_ui());

    // A picture drawn later over the button blocks it.
    s.widget(s.canvas, "Cover", {200, 200}, {300, 300});
    // The cover spans 50 to 350 on both axes and hides the whole button. It has no button of its
    // own, so the tap is swallowed: no click, yet the pointer counts as over the UI.
    s.tap(in, ui, {200, 200});
    EXPECT_EQ(s.clicks.size(), 1u);
    EXPECT_TRUE(ui.pointer_over_ui());

    // Pressing and releasing elsewhere is no click.
    s.canvas.find("Cover")->set_active(false);
    // Press and release go through separate frames here, so the button has taken the press before
    // the pointer lets go elsewhere.
    in.pointer_down(canvas_to_screen({200, 200}, kPortrait));
    in.begin_frame();
    ui.process(s.scene, in);
    in.pointer_up(canvas_to_screen({900, 900}, kPortrait));
    in.begin_frame();
    ui.process(s.scene, in);
    EXPECT_EQ(s.clicks.size(), 1u);

    // No pointer is involved, but a disabled button still refuses and an unknown name gives false,
    // so just one click is added.
    EXPECT_TRUE(click_by_name(s.canvas, "Button_Next"));
    EXPECT_FALSE(click_by_name(s.canvas, "Button_Previous"));
    EXPECT_FALSE(click_by_name(s.canvas, "Button_None"));
    EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(Widgets, ToggleGroupKeepsOneOnAndSliderClampsAndDrags) {
    Screen s;
    auto& group = s.canvas.add_component<ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<Toggle*> toggles;
    for (const char* name : {"Toggle_White", "Toggle_Green", "Toggle_Red"}) {
        // The count before the push places the toggles at x = 100, 300 and 500.
        Node& n = s.widget(s.canvas, name, {100.f + toggles.size() * 200, 100}, {100, 100});
        auto& t = n.add_component<Toggle>();
        t.group = &group;
        t.on_value_changed = [&changes, name](bool on) {
            changes.push_back(std::string(name) + (on ? "+" : "-"));
        };
        toggles.push_back(&t);
    }
    toggles[0]->set_is_on(true);
    toggles[2]->click();
    toggles[2]->click();  // the group keeps one on
    EXPECT_TRUE(toggles[2]->is_on());
    EXPECT_FALSE(toggles[0]->is_on());
    // The old toggle reports off before the new one reports on, and the second click on red
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Toggle_White+", "Toggle_White-", "Toggle_Red+"}));

    Node& sn = s.widget(s.canvas, "Slider", {540, 500}, {400, 40});
    auto& slider = sn.add_component<Slider>();
    slider.set_value(7);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    slider.set_value(std::nanf(""));
    // A value that is not a number leaves the slider at 1 and does not spread into it.
    EXPECT_FLOAT_EQ(slider.value(), 1);
    Input in;
    in.set_screen_size(kPortrait.x, kPortrait.y);
    UiEvents ui;
    // The slider spans 340 to 740, so 440 gives (440 - 340) / 400 = 0.25. The press alone sets the
    // value, with no move needed.
    in.pointer_down(canvas_to_screen({440, 500}, kPortrait));  // a quarter along
    in.begin_frame();
    ui.process(s.scene, in);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
}

TEST(Widgets, GridLayoutPlacesActiveChildrenInRows) {
    Screen s;
    Node& grid = s.widget(s.canvas, "Grid", {540, 960}, {600, 600});
    auto& layout = grid.add_component<GridLayout>();
    layout.cell_size = {180, 180};
    layout.columns = 3;
    for (int i = 0; i < 16; ++i) grid.create_child("Button_Face" + std::to_string(i + 1));
    // Nine of the sixteen stay active, which makes three rows of three.
    for (int i = 9; i < 16; ++i) grid.child(i).set_active(false);
    layout.layout();
    const Rect g = *canvas_rect(grid, kPortrait);
    const Rect fifth = *canvas_rect(grid.child(4), kPortrait);  // row 1, column 1
    // The grid's rect is 240..840 by 660..1260 and rows fill from the top: the fifth cell starts
    // at x = 240 + 180 = 420 and y = 1260 - 2 * 180 = 900.
    EXPECT_EQ(fifth.min, glm::vec2(g.min.x + 180, g.max().y - 360));
    EXPECT_EQ(fifth.size, glm::vec2(180, 180));
    const Rect ninth = *canvas_rect(grid.child(8), kPortrait);
    EXPECT_EQ(ninth.min, glm::vec2(g.min.x + 360, g.max().y - 540));
}

TEST(Widgets, ScrollListAsksOnlyForVisibleCellsAndRecyclesThem) {
    Screen s;
    Node& list = s.widget(s.canvas, "List", {540, 960}, {1000, 500});
    Input input;
    input.set_screen_size(540, 960);
    auto& sl = list.add_component<ScrollList>(input);
    sl.cell_height = 200;
    std::vector<Node*> pool;
    int created = 0;
    std::map<Node*, int> shown;
    // Hands out a returned cell before creating one, so `created` counts the cells that recycling
    // could not supply.
    sl.get_cell = [&](int) -> Node* {
        if (!pool.empty()) {
            Node* n = pool.back();
            pool.pop_back();
            return n;
        }
        ++created;
        return &s.canvas.create_child("Cell");
    };
    sl.return_cell = [&](Node& n) {
        shown.erase(&n);
        pool.push_back(&n);
    };
    sl.provide_data = [&](Node& n, int i) { shown[&n] = i; };

    sl.refill_from_top(20);
    EXPECT_EQ(sl.cells().size(), 3u);  // 500 units show cells 0..2
    EXPECT_EQ(created, 3);
    // A duration of 0 jumps at once. Cell 10 covers 2000 to 2200, so a 500 unit view ending at
    // 2200 starts at 1700, inside cell 8.
    sl.scroll_to_cell(10, 0);
    EXPECT_EQ(sl.cells().begin()->first, 8);
    EXPECT_EQ(sl.cells().rbegin()->first, 10);
    // Three old cells and three new ones at most, even if the new ones are fetched before the old
    // ones are returned.
    EXPECT_LE(created, 6);
    // Animated scroll: halfway after half the time.
    sl.scroll_to_cell(0, 1.0f);
    const float from = sl.offset();
    sl.update({0.5f, 0, 1});
    EXPECT_NEAR(sl.offset(), from / 2, 1e-3);
    sl.update({0.5f, 0, 2});
    // Compared exactly: the animation must end on its target and not merely near it.
    EXPECT_EQ(sl.offset(), 0);
    EXPECT_EQ(sl.cells().begin()->first, 0);
    sl.refill_from_top(0);
    EXPECT_TRUE(sl.cells().empty());
    // Shrinking to no cells has to hand each one back through return_cell, which is what empties
    // this map.
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace platform
