// The screen table and the generated text ids agree with the scene and the shipped table.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/cfg/load_json.h"
#include "app/cfg/tables.h"
#include "app/launcher/game_launcher.h"
#include "app/launcher/screen_id.h"
#include "app/text_ids.h"
#include "launcher_fixture.h"
#include "vision/face_problem.h"

namespace {

// Walks the table in both directions, name to id and id to name. The second member of insert's
// result is false for a duplicate name, which would make lookup by name ambiguous.
TEST(ScreenTable, NamesAreUniqueAndRoundTrip) {
    std::set<std::string> names;
    for (const app::ScreenEntry& e : app::kScreens) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(app::ScreenFromName(e.name), e.id) << e.name;
        EXPECT_STREQ(app::ScreenName(e.id), e.name);
    }
    EXPECT_EQ(app::ScreenFromName("PanelNone"), std::nullopt);
    EXPECT_EQ(app::ScreenFromName(""), std::nullopt);
    std::vector<std::string> byName;
    for (const app::ScreenEntry& e : app::kScreens)
        if (e.byName) byName.emplace_back(e.name);
    // Vector comparison also pins the order: PanelNames has to list the byName rows as the table
    // does.
    EXPECT_EQ(app::ScreenTable::PanelNames(), byName);
}

using ScreenSceneTest = apptest::LauncherTest;

// Runs no frame after Build, so the screen nodes must exist before the launcher starts.
// ScreenNamed finds each row of the table, while GetPanel returns null for those not marked
// byName.
TEST_F(ScreenSceneTest, EveryScreenIsInTheSceneInTableOrderAndGetPanelKnowsOnlyItsSeven) {
    Build();
    platform::Node* previous = nullptr;
    for (const app::ScreenEntry& e : app::kScreens) {
        platform::Node* node = launcher->screens().ScreenNode(e.id);
        ASSERT_NE(node, nullptr) << e.name;
        EXPECT_EQ(node->name(), e.name);
        EXPECT_EQ(launcher->screens().ScreenNamed(e.name), node);
        EXPECT_EQ(launcher->screens().GetPanel(e.name), e.byName ? node : nullptr) << e.name;
        // Later screens draw over earlier ones: siblings in table order.
        if (previous) {
            // Sibling indexes can be compared only under one parent, so that is asserted first.
            ASSERT_EQ(previous->parent(), node->parent());
            EXPECT_LT(previous->sibling_index(), node->sibling_index()) << e.name;
        }
        previous = node;
    }
    EXPECT_EQ(launcher->screens().ShowPanel("PanelError", true), nullptr);
    EXPECT_TRUE(log.contains("[Core] ShowPanel: no screen named \"PanelError\""));
}

TEST(TextIds, NameTheRowsOfTheShippedTable) {
    const cfg::Tables tables(cfg::LoadJson);
    // The texts are compared raw, placeholders such as {0} included, so a shifted id or an edited
    // template fails here.
    const struct {
        app::TextId id;
        const char* en;
    } cases[] = {{app::TextId::kStart, "Start"},
                 {app::TextId::kNext, "Next"},
                 {app::TextId::kSolve, "Solve"},
                 {app::TextId::kTryAgain, "Try again"},
                 {app::TextId::kStickerChangeLine, "{0}, row {1} column {2}: {3} → {4}"},
                 {app::TextId::kPreparingTables, "Preparing the 4x4x4 tables"}};
    for (const auto& c : cases)
        EXPECT_EQ(tables.TbLanguage().Get(app::RowOf(c.id)).En, c.en) << app::RowOf(c.id);
    // Every generated id is a row of the table, and every reason no face is read has its row.
    for (app::TextId id : app::kAllTextIds)
        EXPECT_NO_THROW(tables.TbLanguage().Get(app::RowOf(id))) << app::RowOf(id);
    // The set is built in a lambda called on the spot so that it can be const.
    const std::set<int> rows = [] {
        std::set<int> out;
        for (app::TextId id : app::kAllTextIds) out.insert(app::RowOf(id));
        return out;
    }();
    // Counts through the enum values from 0 and needs them to be contiguous with UnsureColour
    // last; a reason added after it would not be checked.
    for (int p = 0; p <= static_cast<int>(vision::FaceProblem::UnsureColour); ++p)
        EXPECT_TRUE(rows.count(vision::problem_text_id(static_cast<vision::FaceProblem>(p)))) << p;
}

}  // namespace
