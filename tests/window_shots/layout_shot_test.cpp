// The main screens in windows of 540x960, 1280x720 and 1920x1080 under Xvfb, in English,
// German and Japanese (one app run per size; the language changes between the passes):
// every text drawn with the window's own font fits its box, stays on the screen and covers
// no other text, and where the cube shows its stickers are on the screenshot.
#include "../ui/ui_fixture.h"
#include "app/solve/solve_road.h"
#include "layout_shot_fixture.h"
#include "xvfb_display.h"

namespace {

class LayoutShots : public shots::LayoutShotFixture,
                    public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(LayoutShots, MainScreensFitInEveryLanguage) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const glm::ivec2 size = GetParam();
    BuildWindow(size, "R U F' L2 D");
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    const app::ScreenId stops[] = {app::ScreenId::Video, app::ScreenId::Settings,
                                   app::ScreenId::Help, app::ScreenId::Main};
    for (const app::ScreenId screen : stops) {
        const std::string panel = app::ScreenName(screen);
        ASSERT_TRUE(harness->Reach(screen, 3000)) << tag << " " << panel;
        for (const char* lang : {"en", "de", "ja"}) {
            const std::string where = tag + " " + lang + " " + panel;
            platform::set_language_override(lang);
            const bool first = std::string(lang) == "en";
            const bool scan = screen == app::ScreenId::Main;
            if (scan && first) {  // the cube view shows once the demo camera's cube is read
                ASSERT_TRUE(harness->StepUntil(
                    [&] {
                        platform::Node* v = harness->launcher().faces().CubeViewNode();
                        return v && v->active_in_scene();
                    },
                    900))
                    << where;
                harness->Step(5);
            }
            if (!(scan && first))
                Refill(panel);  // the scan starts over: its cube is checked in English
            const cv::Mat img = Shot(tag + "_" + lang + "_" + panel);
            ASSERT_FALSE(img.empty());
            EXPECT_EQ(img.cols, size.x);
            EXPECT_EQ(img.rows, size.y);
            CheckTexts(panel, where);
            if (scan && first) ExpectCubeVisible(img, where);
        }
    }
    // The playback of a painted cube, shown as a solve shows it; its texts in each language.
    app::GameLauncher& launcher = harness->launcher();
    const std::vector<std::string> moves = {"R", "U2", "F'", "Lw", "D", "B2", "Uw2", "R'"};
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    uitest::TurnBack(model, moves);
    launcher.scan().ExitMain();  // the camera stops, as after a solve
    launcher.faces().BuildCubeView(3);
    for (const auto& face : uitest::FacesOf(model)) launcher.faces().cubeView()->DoColor(face);
    launcher.faces().TestRoad().cubeSolution = moves;
    launcher.faces().TestRoad().fullSolution =
        app::SolveRoad::StatesAlong(3, model.get_facelet_string(false), moves);
    launcher.faces().TestRoad().hooks().show_playback(app::SolveOrigin::Scan);
    harness->Step(20);
    for (const char* lang : {"en", "de", "ja"}) {
        platform::set_language_override(lang);
        Refill(app::ScreenName(app::ScreenId::Solve));
        const std::string where = tag + " " + lang + " PanelSolve";
        const cv::Mat img = Shot(tag + "_" + lang + "_PanelSolve");
        ASSERT_FALSE(img.empty());
        CheckTexts(app::ScreenName(app::ScreenId::Solve), where);
        ExpectCubeVisible(img, where);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutShots,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1280, 720},
                                           glm::ivec2{1920, 1080}),
                         [](const auto& case_info) {
                             return std::to_string(case_info.param.x) + "x" +
                                    std::to_string(case_info.param.y);
                         });

}  // namespace
