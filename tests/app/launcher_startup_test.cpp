/*
 * Checks what the first frame of a fresh install stores and logs, how a failing table preparation
 * is reported, and that the headless runner counts frames and rejects bad options.
 */
#include <thread>

#include "app/launcher/headless_run.h"
#include "launcher_fixture.h"

namespace {

using apptest::LauncherTest;

TEST_F(LauncherTest, FirstStartWritesInstallDateAndTableMarkerOnlyOnSuccess) {
    int prepared = 0;
    Build([&](app::GameLauncher& l) { l.tables().SetWork([&] { ++prepared; }); });
    // Startup happens in the first frame, so a folder made after Build is already there when it
    // runs.
    std::filesystem::create_directories(dir / "data" / "old");
    Frames(1);
    EXPECT_EQ(runtime->settings().get_string("InstallDateTime").size(), 10u);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "old")) << "the table folder is kept";
    launcher->faces().tablePreparation().WaitUntilIdle();
    // Waiting ends the work; the frame after it lets the launcher record the outcome.
    Frames(1);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(runtime->settings().get_string("InitTableData"), app::GameLauncher::kInitTableMarker);
    EXPECT_TRUE(log.contains("[Core] InitTableDataOnce successful."));
}

TEST_F(LauncherTest, FailedPreparationIsReportedAndStoresNoMarker) {
    Build([](app::GameLauncher& l) {
        l.tables().SetWork([] { throw std::runtime_error("disk full"); });
    });
    Frames(1);
    launcher->faces().tablePreparation().WaitUntilIdle();
    Frames(1);
    // Without the marker the next start does not take the preparation as done.
    EXPECT_EQ(runtime->settings().get_string("InitTableData"), "");
    EXPECT_FALSE(log.contains("[Core] InitTableDataOnce successful."));
    const auto errors = log.texts(base::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk full"), std::string::npos);
    EXPECT_FALSE(launcher->faces().tablePreparation().prepared());
}

}  // namespace

namespace {

TEST_F(LauncherTest, HeadlessRunStepsTheLoopOnAFixedClock) {
    app::HeadlessOptions options;
    options.frames = 200;
    options.settingsFile = dir / "settings.json";
    const app::HeadlessResult result = app::RunHeadless(options);
    EXPECT_EQ(result.framesRun, 200);
    // The first frame is at time 0, so 200 frames span 199 steps of 1/30 s, about 6.63 s.
    EXPECT_NEAR(result.seconds, 199.0 / 30, 1e-6);
    EXPECT_TRUE(log.contains("[Core] InitTableDataOnce start ..."));
    options.frames = -1;
    EXPECT_THROW(app::RunHeadless(options), std::invalid_argument);
    // A valid frame count again, so that the missing camera path alone causes the throw.
    options.frames = 1;
    options.cameraPath = (dir / "no_such_camera").string();
    EXPECT_THROW(app::RunHeadless(options), std::invalid_argument);
}

}  // namespace
