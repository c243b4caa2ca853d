// The scan road end to end on the demo camera: the app finds the size, reads the six faces
// as a person following the screen shows them, solves, plays every move, and the cube view
// ends solved.
#include <set>

#include "app/launcher/i_cube_view.h"
#include "e2e_fixture.h"
#include "ui/check_grid.h"
#include "ui/panel_main.h"
#include "view/demo_camera.h"

namespace {

struct Scramble {
    int size;
    const char* moves;
};

class CheckGrid : public e2e::AppTest {};
class ScanRoad : public e2e::AppTest, public ::testing::WithParamInterface<Scramble> {};

ui::AppHarnessOptions DemoOptions(int size, const std::string& scramble) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoSize = size;
    options.demoScramble = scramble;
    options.autopilot = true;
    return options;
}

void ExpectRoadSolves(ui::AppHarness& app, int size) {
    ui::Autopilot& pilot = *app.autopilot();
    ASSERT_TRUE(app.StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
    const ui::AutopilotResult& r = pilot.result;
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    EXPECT_EQ(r.size, size);
    EXPECT_FALSE(r.solution.empty());
    EXPECT_TRUE(e2e::SolvesCube(app.demo()->hidden().state, r.solution));
    EXPECT_EQ(app.launcher().faces().TestRoad().fullSolution.size(), r.solution.size() + 1);
    EXPECT_TRUE(r.viewSolved);
}

TEST_P(ScanRoad, FindsTheSizeReadsSixFacesSolvesAndPlaysToASolvedView) {
    ui::AppHarness& app = Build(DemoOptions(GetParam().size, GetParam().moves));
    ExpectRoadSolves(app, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(TwoAndThree, ScanRoad,
                         ::testing::Values(Scramble{2, "R U F' R2 U' F2"},
                                           Scramble{2, "F R' U2 R F' U R'"},
                                           Scramble{2, "U2 F2 R U' R' F U"},
                                           Scramble{3, "R U F' L D2 B"},
                                           Scramble{3, "D' L2 B R' U F2 L' D R2 B'"},
                                           Scramble{3, "F2 U' R L' B D2 F' U2 L R'"}),
                         [](const auto& case_info) {
                             return "Size" + std::to_string(case_info.param.size) + "Case" +
                                    std::to_string(case_info.index);
                         });

// The check grid corrects a misread sticker of the Right and of the Down face (stored turned
// with R and D), so the sticker tapped on the grid is the one that changes.
TEST_F(CheckGrid, CorrectsMisreadRightAndDownStickers) {
    ui::AppHarness& app = Build(DemoOptions(3, "R U F' L D2 B R2"));
    app::GameLauncher& launcher = app.launcher();
    std::set<int> corrected;
    app.autopilot()->beforeNext = [&](int face) {
        if ((face != 1 && face != 2) || corrected.count(face)) return true;
        corrected.insert(face);
        cube::Cubface& stored =
            launcher.faces().TestRoad().solveData[static_cast<cube::EFaceName>(face)];
        const int sticker = face == 1 ? 2 : 7;  // not a centre
        const std::string right = stored.cubies[sticker].color;
        stored.cubies[sticker].color = right == "U" ? "D" : "U";  // the misread
        platform::Node& main = *launcher.screens().ScreenNode(app::ScreenId::Main);
        EXPECT_TRUE(platform::click_by_name(main, ui::MainButton::kCheck));
        const char* toggle = right == "U"   ? "Toggle_White"
                             : right == "R" ? "Toggle_Red"
                             : right == "F" ? "Toggle_Green"
                             : right == "D" ? "Toggle_Yellow"
                             : right == "L" ? "Toggle_Orange"
                                            : "Toggle_Blue";
        main.find(toggle)->get_component<platform::Toggle>()->click();
        // The grid shows stored sticker k at cell RR()[k] (Right) or DD()[k] (Down).
        const int cell = (face == 1 ? stored.RR() : stored.DD())[static_cast<size_t>(sticker)];
        EXPECT_TRUE(
            platform::click_by_name(main, ui::CheckButton::kFace + std::to_string(cell + 1)));
        EXPECT_TRUE(platform::click_by_name(main, ui::CheckButton::kCorrect));
        EXPECT_EQ(stored.cubies[sticker].color, right) << "face " << face;
        return false;  // press next once the grid has closed
    };
    ExpectRoadSolves(app, 3);
    EXPECT_EQ(corrected.size(), 2u);
}

}  // namespace
