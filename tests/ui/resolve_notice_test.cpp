// The notice of re-read stickers: places as the check grid shows them (Right and Down stored
// turned), its text, and the menu switch that turns the correction off and on.
#include "ui/resolve_notice.h"
#include "ui/panel_settings.h"
#include "ui_fixture.h"

namespace {

using cube::EFaceName;

TEST(GridPlace, StoredStickerAtItsCheckGridCell) {
    struct Case {
        EFaceName face;
        int n, index, row, column;
    };
    for (Case c : {Case{EFaceName::Up, 3, 5, 2, 3}, Case{EFaceName::Front, 4, 6, 2, 3},
                   Case{EFaceName::Right, 3, 2, 1, 1}, Case{EFaceName::Right, 3, 0, 3, 1},
                   Case{EFaceName::Right, 4, 3, 1, 1}, Case{EFaceName::Right, 2, 1, 1, 1},
                   Case{EFaceName::Down, 3, 1, 3, 2}, Case{EFaceName::Down, 2, 0, 2, 2},
                   // no such sticker
                   Case{EFaceName::Up, 3, 9, 0, 0}, Case{EFaceName::Right, 3, -1, 0, 0},
                   Case{EFaceName::Down, 0, 0, 0, 0}}) {
        const ui::GridPlace place = ui::GridPlaceOf(c.face, c.index, c.n);
        EXPECT_EQ(place.row, c.row) << static_cast<int>(c.face) << " " << c.n << " " << c.index;
        EXPECT_EQ(place.column, c.column)
            << static_cast<int>(c.face) << " " << c.n << " " << c.index;
    }
}

// Texts by id as the shipped table would give them, marked so the ids used show.
std::string FakeText(app::TextId id) {
    if (id == app::TextId::kOneStickerReadAgain) return "one:";
    if (id == app::TextId::kStickersReadAgain) return "{0} of them:";
    if (id == app::TextId::kStickerChangeLine) return "{0}|{1}|{2}|{3}|{4}";
    return "#" + std::to_string(app::RowOf(id));
}

TEST(ResolveNotice, CountsTheChangesAndNamesFacesAndColours) {
    using vision::resolve::StickerChange;
    EXPECT_EQ(ui::ResolveNoticeText({{EFaceName::Right, 2, "L", "R"}}, 3, FakeText),
              "one:\n#10096|1|1|#10105|#10102");
    EXPECT_EQ(ui::ResolveNoticeText(
                  {{EFaceName::Front, 0, "U", "B"}, {EFaceName::Down, 0, "F", "D"}}, 2, FakeText),
              "2 of them:\n#10100|1|1|#10101|#10106\n#10097|2|2|#10103|#10104");
    // A change outside the face is left out of the list and the count.
    EXPECT_EQ(ui::ResolveNoticeText({{EFaceName::Up, 40, "U", "B"}, {EFaceName::Back, 8, "x", "B"}},
                                    3, FakeText),
              "one:\n#10098|3|3|x|#10106");
}

class ResolveSwitch : public e2e::AppTest {};

TEST_F(ResolveSwitch, MenuToggleStoresAndAppliesTheSetting) {
    ui::AppHarness& app = Build({});
    app.Step();  // start-up
    app::GameLauncher& launcher = app.launcher();
    platform::Node& menu = *launcher.screens().ShowPanel(app::ScreenId::Settings, true);
    auto* toggle = menu.find(ui::PanelSettings::kResolveToggle)->get_component<platform::Toggle>();
    auto checked = [&] { return toggle->node().find_child("Checkmark")->active_self(); };
    EXPECT_TRUE(launcher.faces().Road().resolveColors);  // on by default
    EXPECT_TRUE(toggle->is_on());
    EXPECT_TRUE(checked());
    for (bool on : {false, true, false}) {
        ASSERT_TRUE(toggle->click());
        EXPECT_EQ(launcher.faces().Road().resolveColors, on);
        EXPECT_EQ(launcher.runtime().settings().get_int(app::Preferences::kResolveColorsKey, -1),
                  on ? 1 : 0);
        EXPECT_EQ(checked(), on);
    }
    // Shown again, the menu shows the stored state.
    launcher.screens().ShowPanel(app::ScreenId::Settings, false);
    launcher.screens().ShowPanel(app::ScreenId::Settings, true);
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(checked());
}

}  // namespace
