// The scan road on the demo camera with two stickers misread on purpose: the solve succeeds
// only by reading them again, the playback screen lists and highlights them, OK plays on and
// Undo goes back to the check grid with the faces as read. With the setting off the same
// cube fails; a reading that passes is never changed.
#include <set>
#include <tuple>

#include "app/launcher/i_cube_view.h"
#include "app/util/palette.h"
#include "e2e_fixture.h"
#include "platform/device.h"
#include "platform/settings_store.h"
#include "ui/check_grid.h"
#include "ui/panel_main.h"
#include "ui/panel_solve.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"
#include "view/demo_camera.h"
#include "view/materials.h"

namespace {

using cube::EFaceName;

// The notice, undo, setting and clean-reading tests all turn the demo cube this way, so they
// differ only in what is planted, set or clicked.
constexpr const char* kScramble = "R U F' L D2 B R2";

// One misread put in by the test: right is the letter the camera gave before the change, wrong the
// one written over it.
struct Planted {
    EFaceName face;
    int index;  // in the stored face
    std::string right, wrong;
};

// Turns a face letter into the colour name the notice is expected to print, so "U" gives white. An
// unknown letter gives "?", which makes the text check fail visibly instead of crashing.
const char* EnglishColor(const std::string& letter) {
    static const std::pair<const char*, const char*> kNames[] = {{"U", "white"},  {"R", "red"},
                                                                 {"F", "green"},  {"D", "yellow"},
                                                                 {"L", "orange"}, {"B", "blue"}};
    for (const auto& [l, name] : kNames)
        if (letter == l) return name;
    return "?";
}

class ResolveRoad : public e2e::EnglishAppTest {
  protected:
    // Settings are read when the app starts, so a test that needs another setting must write it
    // before calling this.
    ui::AppHarness& BuildRoad() {
        ui::AppHarnessOptions options;
        options.camera = "demo";
        options.demoSize = 3;
        options.demoScramble = kScramble;
        options.autopilot = true;
        return Build(options);
    }

    // Before the solve is pressed: a sticker of the Right face (stored turned) and one of the
    // Back face take a wrong letter, as a misreading camera would give them.
    void PlantMisreads(ui::AppHarness& app) {
        app::SolveRoad& road = app.launcher().faces().TestRoad();
        // The hook runs later, while frames are stepped, so planted stays empty until then.
        // Returning true lets the autopilot go on.
        app.autopilot()->beforeNext = [this, &road](int face) {
            // Face 5 is the last of the six, so by then both target faces have been read. The
            // check on planted keeps a repeated call from planting twice: a sticker changed from R
            // to U would otherwise become D and be recorded as if U were right.
            if (face != 5 || !planted.empty()) return true;
            for (auto [name, index] : {std::pair{EFaceName::Right, 2}, {EFaceName::Back, 7}}) {
                cube::Cublet& sticker = road.solveData[name].cubies[static_cast<size_t>(index)];
                // U becomes D and any other letter becomes U, so the wrong letter differs from the
                // one read.
                const std::string wrong = sticker.color == "U" ? "D" : "U";
                // Recorded before the colour is overwritten, while the sticker still holds the
                // right letter. The order matters too: the undo test takes planted[0] as the Right
                // sticker and planted[1] as the Back one.
                planted.push_back({name, index, sticker.color, wrong});
                sticker.color = wrong;
            }
            return true;
        };
    }

    ui::PanelSolve& Playback() {
        return *harness->launcher()
                    .screens()
                    .ScreenNode(app::ScreenId::Solve)
                    ->get_component<ui::PanelSolve>();
    }

    // A failed ASSERT here leaves only this helper and the calling test runs on, so callers look
    // at the autopilot's result themselves.
    void RunToEnd() {
        ui::Autopilot& pilot = *harness->autopilot();
        ASSERT_TRUE(harness->StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
    }

    std::vector<Planted> planted;
};

// Sets make the comparison independent of the order in which the changes are listed.
std::set<std::tuple<int, int, std::string, std::string>> AsSet(
    const std::vector<vision::resolve::StickerChange>& changes) {
    std::set<std::tuple<int, int, std::string, std::string>> out;
    for (const auto& c : changes) out.insert({static_cast<int>(c.face), c.index, c.from, c.to});
    return out;
}

// A correction runs opposite to the planting, so wrong is the "from" and right the "to": a sticker
// planted from R to U is expected back as a change from U to R.
std::set<std::tuple<int, int, std::string, std::string>> AsSet(const std::vector<Planted>& p) {
    std::set<std::tuple<int, int, std::string, std::string>> out;
    for (const auto& c : p) out.insert({static_cast<int>(c.face), c.index, c.wrong, c.right});
    return out;
}

TEST_F(ResolveRoad, NoticeListsAndHighlightsTheChangesThenOkPlaysToSolved) {
    ui::AppHarness& app = BuildRoad();
    PlantMisreads(app);
    std::vector<vision::resolve::StickerChange> changes;
    std::string text;
    std::vector<platform::Node*> marked, expectedMarked;
    std::vector<std::string> markedMaterials;
    // Everything is gathered while the notice is up, because by the end of the run the highlight
    // has been taken off. The material names are copied for the same reason; reading them from the
    // nodes afterwards would be too late.
    app.autopilot()->onNotice = [&] {
        app::GameLauncher& launcher = app.launcher();
        changes = launcher.faces().Road().resolvedChanges;
        text = ui::TextOf(launcher.screens().ScreenNode(app::ScreenId::Solve)->find("NoticeText"))
                   ->text;
        marked = Playback().highlight().Marked();
        auto* view = launcher.faces().CubeViewNode()->get_component<view::CubeView>();
        // The view's stickers are looked up by the stored index, the same one used for planting,
        // with no conversion to grid cells.
        for (const Planted& p : planted)
            expectedMarked.push_back(view->cubletDict[p.face][static_cast<size_t>(p.index)].get());
        for (platform::Node* sticker : marked)
            markedMaterials.push_back(
                sticker->get_component<platform::MeshRenderer>()->material->name);
    };
    RunToEnd();
    const ui::AutopilotResult& r = app.autopilot()->result;
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    // Without this count the next check could pass on two empty sets if the hook had never run.
    ASSERT_EQ(planted.size(), 2u);
    EXPECT_EQ(AsSet(changes), AsSet(planted));

    // Each change at the place the check grid shows it, with the colours' names.
    EXPECT_EQ(text.rfind("2 stickers were read again:", 0), 0u) << text;
    for (const Planted& p : planted) {
        cube::Cubface shape = app.launcher().faces().TestRoad().solveData[p.face];
        // The notice counts rows and columns as the grid shows them, so the index of the turned
        // Right face is converted first, while Back's is used as it is: index 7 gives row 7 / 3 +
        // 1 = 3 and column 7 % 3 + 1 = 2.
        const int cell =
            p.face == EFaceName::Right ? shape.RR()[static_cast<size_t>(p.index)] : p.index;
        const std::string line =
            std::string(p.face == EFaceName::Right ? "Right face" : "Back face") + ", row " +
            std::to_string(cell / 3 + 1) + " column " + std::to_string(cell % 3 + 1) + ": " +
            EnglishColor(p.wrong) + " → " + EnglishColor(p.right);
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
    EXPECT_EQ(std::set<platform::Node*>(marked.begin(), marked.end()),
              std::set<platform::Node*>(expectedMarked.begin(), expectedMarked.end()));
    // The set comparison above would hide a sticker marked twice; comparing with a vector of two
    // also fixes the number of marks.
    EXPECT_EQ(markedMaterials, std::vector<std::string>(2, ui::StickerHighlight::kMaterialName));

    EXPECT_FALSE(Playback().NoticeShown());
    EXPECT_TRUE(Playback().highlight().Marked().empty());
    // Checked against the demo camera's real cube, not the faces as read, so a solution for a
    // wrongly repaired cube would fail.
    EXPECT_TRUE(e2e::SolvesCube(app.demo()->hidden().state, r.solution));
    EXPECT_TRUE(r.viewSolved);  // the stickers wear their own colours again
}

TEST_F(ResolveRoad, UndoReturnsToTheCheckGridWithTheFacesAsRead) {
    ui::AppHarness& app = BuildRoad();
    PlantMisreads(app);
    app::GameLauncher& launcher = app.launcher();
    bool undone = false;
    app.autopilot()->onNotice = [&] {
        // The Back misread is still there after the undo, so a second notice comes up. The flag
        // leaves that one to the autopilot, which would otherwise be sent back again.
        if (undone) return;  // the second solve's notice: OK
        undone = true;
        EXPECT_TRUE(platform::click_by_name(*launcher.screens().ScreenNode(app::ScreenId::Solve),
                                            ui::SolveButton::kNoticeUndo));
    };
    ASSERT_TRUE(app.StepUntil([&] { return undone; }, app.autopilot()->maxFrames));
    bool hold = true;
    // This replaces the planting hook and, by returning false, keeps the autopilot from pressing
    // on while the test looks at the grid and corrects it.
    app.autopilot()->beforeNext = [&](int) { return !hold; };
    auto* main = launcher.screens().ScreenNode(app::ScreenId::Main)->get_component<ui::PanelMain>();
    ASSERT_TRUE(app.StepUntil([&] { return main->node().active_in_scene() && main->CheckOpen(); },
                              30 * 20));
    EXPECT_FALSE(launcher.screens().ScreenNode(app::ScreenId::Solve)->active_self());

    const app::SolveRoad& road = launcher.faces().Road();
    // The check opens on the face of the first planted misread, while the last face reached stays
    // 5.
    EXPECT_EQ(road.recognitionFace, static_cast<int>(EFaceName::Right));
    EXPECT_EQ(road.recognitionFaceLast, 5);
    EXPECT_TRUE(road.resolvedChanges.empty());
    // Both stickers must carry the planted letters again: undo takes back the repair and does not
    // keep the better reading.
    for (const Planted& p : planted)
        EXPECT_EQ(road.solveData.at(p.face).cubies[static_cast<size_t>(p.index)].color, p.wrong);
    // The grid shows the Right face as read: the planted sticker at its grid cell.
    const Planted& right = planted[0];
    cube::Cubface stored = road.solveData.at(EFaceName::Right);
    const int cell = stored.RR()[static_cast<size_t>(right.index)];
    platform::Node& grid = *main->node().find("Grid");
    // The grid's buttons are numbered from 1 and cells from 0, so cell 0 is button 1 and cell 8 is
    // button 9.
    EXPECT_EQ(ui::PictureOf(grid.find(ui::CheckButton::kFace + std::to_string(cell + 1)))->color,
              app::GetColor(right.wrong));

    // Corrected by hand, the road goes on: the other misread is read again at the solve.
    const char* toggles[][2] = {{"U", "Toggle_White"},  {"R", "Toggle_Red"},
                                {"F", "Toggle_Green"},  {"D", "Toggle_Yellow"},
                                {"L", "Toggle_Orange"}, {"B", "Toggle_Blue"}};
    // The correction is made as a user would: pick the right colour, click the cell, then confirm
    // with the correct button.
    for (const auto& t : toggles)
        if (right.right == t[0])
            main->node().find(t[1])->get_component<platform::Toggle>()->click();
    EXPECT_TRUE(
        platform::click_by_name(main->node(), ui::CheckButton::kFace + std::to_string(cell + 1)));
    EXPECT_TRUE(platform::click_by_name(main->node(), ui::CheckButton::kCorrect));
    EXPECT_FALSE(
        road.solveData.at(EFaceName::Right).cubies[static_cast<size_t>(right.index)].valid);
    // The hook holds hold by reference, so this releases the autopilot at its next call.
    hold = false;
    RunToEnd();
    const ui::AutopilotResult& r = app.autopilot()->result;
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    EXPECT_TRUE(e2e::SolvesCube(app.demo()->hidden().state, r.solution));
    EXPECT_TRUE(r.viewSolved);
    // Only the Back sticker is listed, since the Right one was already put right by hand before
    // this solve.
    EXPECT_EQ(AsSet(road.resolvedChanges), AsSet(std::vector<Planted>{planted[1]}));
}

TEST_F(ResolveRoad, WithTheSettingOffTheMisreadCubeShowsTheErrorScreen) {
    // Must come before BuildRoad, or the app would start with the setting still on and repair the
    // cube.
    ASSERT_TRUE(platform::SettingsStore(dir / "settings.json")
                    .set_int(app::Preferences::kResolveColorsKey, 0));
    ui::AppHarness& app = BuildRoad();
    PlantMisreads(app);
    bool noticed = false;
    app.autopilot()->onNotice = [&] { noticed = true; };
    RunToEnd();
    EXPECT_FALSE(app.launcher().faces().Road().resolveColors);  // read at start-up
    // rfind from position 0 tests that the message starts with these words; whatever follows them
    // is left open.
    EXPECT_EQ(app.autopilot()->result.failure.rfind("the solve failed", 0), 0u)
        << app.autopilot()->result.failure;
    EXPECT_TRUE(app.launcher().screens().ScreenNode(app::ScreenId::ErrorPro)->active_self());
    EXPECT_FALSE(noticed);
    EXPECT_TRUE(app.launcher().faces().Road().resolvedChanges.empty());
}

TEST_F(ResolveRoad, AReadingThatPassesIsNeverChanged) {
    ui::AppHarness& app = BuildRoad();
    std::map<EFaceName, std::string> asRead;
    app.autopilot()->beforeNext = [&](int face) {
        // The faces are copied once, after the last one is read and before the solve, with nothing
        // planted. Later calls leave that first copy alone.
        if (face == 5 && asRead.empty())
            for (const auto& [name, f] : app.launcher().faces().EnteredFaces())
                asRead[name] = f.ToString();
        return true;
    };
    bool noticed = false;
    app.autopilot()->onNotice = [&] { noticed = true; };
    RunToEnd();
    ASSERT_TRUE(app.autopilot()->result.failure.empty()) << app.autopilot()->result.failure;
    EXPECT_FALSE(noticed);
    const app::SolveRoad& road = app.launcher().faces().Road();
    EXPECT_TRUE(road.resolvedChanges.empty());
    // Besides showing that the hook ran, this guards the loop below, where asRead[name] would
    // quietly add an empty string for a face that was not copied.
    ASSERT_EQ(asRead.size(), 6u);
    for (const auto& [name, f] : road.solveData) EXPECT_EQ(f.ToString(), asRead[name]);
}

}  // namespace
