// The scan road of a 4x4x4 on the demo camera, with the engine's tables prepared into the
// test's own data folder while the faces are read.
#include "e2e_fixture.h"
#include "view/demo_camera.h"

namespace {

class ScanRoad4 : public e2e::AppTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScanRoad4, ReadsSolvesAndPlaysA4x4x4) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoSize = 4;
    options.demoScramble = GetParam();
    options.autopilot = true;
    ui::AppHarness& app = Build(options, /*prepareTables=*/true);
    ui::Autopilot& pilot = *app.autopilot();
    ASSERT_TRUE(app.StepUntil([&] { return pilot.result.done(); }, pilot.maxFrames + 1));
    ASSERT_TRUE(pilot.result.failure.empty()) << pilot.result.failure;
    EXPECT_EQ(pilot.result.size, 4);
    EXPECT_TRUE(e2e::SolvesCube(app.demo()->hidden().state, pilot.result.solution));
    EXPECT_TRUE(pilot.result.viewSolved);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "threephase.data"));
}

INSTANTIATE_TEST_SUITE_P(Scrambles, ScanRoad4,
                         ::testing::Values("R U Fw' L D2 B Rw", "Uw R2 F' Lw D B2 Rw' U' F"),
                         [](const auto& case_info) {
                             return "Case" + std::to_string(case_info.index);
                         });

}  // namespace
