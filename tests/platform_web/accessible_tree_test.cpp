#include "platform/web/accessible_tree.h"

#include <gtest/gtest.h>

#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace platform::web {
namespace {

// A 1080 x 1920 canvas on a screen of the same size: canvas units are pixels.
constexpr glm::ivec2 kScreen{1080, 1920};

// Centred on `anchor` moved by `offset`.
Node& Widget(Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
             glm::vec2 offset = {0, 0}) {
    Node& n = parent.create_child(name);
    n.add_component<RectTransform>().set_fixed(anchor, size, offset);
    return n;
}

Text& Words(Node& parent, const std::string& name, const std::string& text) {
    Node& n = parent.create_child(name);
    n.add_component<RectTransform>().set_stretch();
    Text& t = n.add_component<Text>();
    t.text = text;
    return t;
}

TEST(AccessibleTree, ControlsAndTextsInReadingOrderWithRolesNamesAndPlaces) {
    Scene scene;
    Node& canvas = scene.root().create_child("Canvas");
    canvas.add_component<Canvas>();
    canvas.add_component<RectTransform>().set_stretch();
    // Bottom row: Next (named by its label) right of Previous (disabled, named by its node).
    Node& next = Widget(canvas, "Button_Next", {1, 0}, {300, 150}, {-150, 75});
    next.add_component<Button>();
    Words(next, "Label", "<color=white>Next</color>");
    Node& previous = Widget(canvas, "Button_Previous", {0, 0}, {300, 150}, {150, 75});
    previous.add_component<Button>().interactable = false;
    // Top: the live hint, a switch that is on, a hidden button, an invisible text.
    Words(Widget(canvas, "Hint", {0.5f, 1}, {1000, 110}, {0, -55}), "Label",
          "Show the\twhite\ncentre");
    Node& letters = Widget(canvas, "Toggle_ColourLetters", {0.5f, 0.5f}, {200, 100});
    letters.add_component<Toggle>().set_is_on(true, false);
    Node& hidden = Widget(canvas, "Button_Hidden", {0.5f, 0.5f}, {100, 100});
    hidden.add_component<Button>();
    hidden.set_active(false);
    Words(canvas, "Faded", "gone").color.a = 0;

    const auto items = accessible_items(scene.root(), kScreen, {"Hint"});
    ASSERT_EQ(items.size(), 4u);
    using Role = AccessibleItem::Role;
    EXPECT_EQ(items[0].role, Role::Text);
    EXPECT_EQ(items[0].name, "Show the white centre");
    EXPECT_TRUE(items[0].live);
    EXPECT_EQ(items[1].role, Role::Switch);
    EXPECT_EQ(items[1].name, "Colour letters");
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[2].name, "Previous");
    EXPECT_FALSE(items[2].enabled);
    EXPECT_EQ(items[3].name, "Next");
    EXPECT_EQ(items[3].node.get(), &next);

    // The page's lines: places from the top left of the screen.
    const std::string lines = accessible_lines(items, kScreen);
    EXPECT_NE(lines.find("text\t0\t1\t1\t40\t0\t1000\t110\tShow the white centre\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("button\t0\t1\t0\t780\t1770\t300\t150\tNext\n"), std::string::npos)
        << lines;
}

TEST(AccessibleTree, NamesFromNodeNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Button_Help", "Help"},
        {"Button_SpeedUp", "Speed up"},
        {"Toggle_ColourLetters", "Colour letters"},
        {"goFirst", "go first"},
        {"Slider_Speed", "Speed"},
        {"Step_12", "Step 12"},
    };
    for (const auto& [node, name] : cases) EXPECT_EQ(name_from_node(node), name) << node;
}

}  // namespace
}  // namespace platform::web
