/*
 * Exercises a launcher stepped at 30 frames a second through startup, screen switching, camera
 * placement, table preparation and language choice. Tests on FlowTest begin with the first frame
 * already run and the table work replaced by an empty job; those on LauncherTest set up files or
 * folders and call Build themselves, because startup must find them in place. Where preparation
 * matters, a test waits until it is idle and then steps frames, so that the launcher can take up
 * the result.
 */
#include <fstream>

#include "base/paths.h"
#include "launcher_fixture.h"
#include "platform/device.h"
#include "platform/scene_camera.h"

namespace {

using apptest::LauncherTest;

class FlowTest : public LauncherTest {
  protected:
    void SetUp() override {
        LauncherTest::SetUp();
        Build([](app::GameLauncher& l) { l.tables().SetWork([] {}); });
        Frames(1);
    }
};

TEST_F(FlowTest, LogoGivesWayToWelcomeScreenAfterStartupDelay) {
    // The first start greets for 1.5 s.
    platform::Node* logo = launcher->screens().ScreenNode(app::ScreenId::Logo);
    platform::Node* video = launcher->screens().ScreenNode(app::ScreenId::Video);
    // With the frame from SetUp this makes 41, short of the 45 frames that 1.5 s takes; ten more
    // pass it.
    Frames(40);
    EXPECT_FALSE(launcher->Initialized());
    EXPECT_TRUE(logo->active_self());
    EXPECT_FALSE(video->active_self());
    Frames(10);
    EXPECT_TRUE(launcher->Initialized());
    EXPECT_FALSE(logo->active_self());
    EXPECT_TRUE(video->active_self());
}

TEST_F(FlowTest, LaterStartsShowTheLogoOnlyForTheFirstFrames) {
    Frames(2);  // the first start has written its date
    // The launcher lives in the runtime's scene, so the pointer is cleared before the runtime
    // goes. The second Build gets the same settings.json, where the stored install date makes this
    // a later start.
    launcher = nullptr;
    runtime.reset();
    Build([](app::GameLauncher& l) { l.tables().SetWork([] {}); });
    Frames(2);
    EXPECT_TRUE(launcher->screens().ScreenNode(app::ScreenId::Logo)->active_self());
    Frames(10);
    EXPECT_TRUE(launcher->Initialized());
    EXPECT_FALSE(launcher->screens().ScreenNode(app::ScreenId::Logo)->active_self());
}

TEST_F(FlowTest, ScreensShownByNameAreTheOnesTheTableMarks) {
    // An empty name and one in lower case have to fail like the table rows not marked byName.
    std::vector<std::string> unknown = {"", "panelmain"};
    for (const app::ScreenEntry& e : app::kScreens) {
        if (!e.byName) {
            unknown.emplace_back(e.name);
            continue;
        }
        platform::Node* panel = launcher->screens().GetPanel(e.name);
        ASSERT_NE(panel, nullptr) << e.name;
        EXPECT_EQ(panel->name(), e.name);
        EXPECT_EQ(launcher->screens().ShowPanel(e.name, true), panel);
        EXPECT_TRUE(panel->active_self());
    }
    for (const std::string& name : unknown) {
        EXPECT_EQ(launcher->screens().GetPanel(name), nullptr) << name;
        EXPECT_EQ(launcher->screens().ShowPanel(name, true), nullptr) << name;
    }
}

TEST_F(FlowTest, TransitionRunsTheActionAtItsCue) {
    int loaded = 0;
    launcher->screens().LoadPanel([&] { ++loaded; });
    EXPECT_EQ(loaded, 0);
    Frames(2);
    EXPECT_EQ(loaded, 1);
}

TEST_F(FlowTest, CameraPlacementsForManualAndScanViews) {
    // Mode 3 shows why both inputs matter: height 1.7 in the manual view, 4.07 in the scan view.
    // Mode 5 puts the manual camera at height 0.
    struct Case {
        bool manual;
        int mode;
        float height, fov, pitch;
    } cases[] = {{true, 4, 2.3f, 45, 25},
                 {true, 3, 1.7f, 45, 25},
                 {true, 2, 2.3f, 45, 25},
                 {true, 5, 0.0f, 45, 25},
                 {false, 3, 4.07f, 65, 10}};
    for (const Case& c : cases) {
        launcher->manual().ManualCamera(c.manual, c.mode);
        const platform::Node& main = *launcher->views().mainCamera.get();
        EXPECT_EQ(main.local_position(), glm::vec3(0, c.height, -10)) << c.mode;
        EXPECT_NEAR(main.local_euler().x, c.pitch, 1e-3);
        const auto& mainView = *main.get_component<platform::SceneCamera>();
        EXPECT_EQ(mainView.field_of_view, c.fov);
        const platform::Node& screen = *launcher->views().uiCamera.get();
        const auto& screenView = *screen.get_component<platform::SceneCamera>();
        // The UI camera is orthographic in the scan view at a fixed height of 3.43; in the manual
        // view it is a perspective camera placed where the main one stands.
        EXPECT_EQ(screenView.orthographic, !c.manual);
        EXPECT_EQ(screen.local_position(),
                  c.manual ? main.local_position() : glm::vec3(0, 3.43f, -10));
    }
}

TEST_F(FlowTest, AppSettingsOpenThroughTheSystem) {
    launcher->settingsPage().OpenAppSettings();
    EXPECT_EQ(recorded->settingsOpened, 1);
}

TEST_F(FlowTest, InitTableDataRunsOncePerRun) {
    launcher->tables().InitTableData();
    launcher->tables().InitTableData();
    launcher->faces().tablePreparation().WaitUntilIdle();
    Frames(2);
    const auto debug = log.texts(base::LogLevel::Debug);
    // Whole texts are compared, so the InitTableDataOnce lines that startup logs are not counted.
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "[Core] InitTableData start ..."), 1);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "[Core] InitTableData successful."), 1);
}

// The marker file must exist before Build, and its stream sits in its own block so that it is
// closed and flushed by then. With the marker found, the work never runs and the table file stays.
TEST_F(LauncherTest, LaterStartSkipsTheFolderResetAndTheFirstPreparation) {
    base::set_log_threshold(base::LogLevel::Debug);
    { std::ofstream(dir / "settings.json") << R"({"InitTableData": "prepared"})"; }
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "twophase.data") << "x";
    int prepared = 0;
    Build([&](app::GameLauncher& l) { l.tables().SetWork([&] { ++prepared; }); });
    Frames(3);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "twophase.data"));
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(log.contains("[Core] InitTableDataOnce start ..."));
}

TEST_F(LauncherTest, RelativeDataFolderIsRefusedAndNothingIsDeleted) {
    std::filesystem::create_directories(dir / "data" / "keep");
    base::set_data_dir("relative/folder");
    // As the real preparation does, the work asks for the data folder, which refuses.
    Build([](app::GameLauncher& l) { l.tables().SetWork([] { (void)base::data_dir(); }); });
    Frames(2);
    launcher->faces().tablePreparation().WaitUntilIdle();
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "keep"));
    EXPECT_FALSE(log.texts(base::LogLevel::Error).empty());
}

TEST_F(LauncherTest, MalformedTextTableFailsStartupNamingRowAndMember) {
    const auto resources = dir / "resources";
    std::filesystem::create_directories(resources / "GenData");
    std::ofstream(resources / "GenData" / "l10n_tblanguage")
        << R"([{"id": 1, "en": "a", "zh_CN": "a", "zh_TW": "a", "de": "a", "fr": 3}])";
    base::set_resource_dir(resources);
    Build();
    // The launcher starts inside the first frame, so the exception leaves through Frames; catching
    // it by hand gives access to the message.
    try {
        Frames(1);
        ADD_FAILURE() << "started with a damaged table";
    } catch (const cfg::SerializationException& e) {
        EXPECT_NE(std::string(e.what()).find("row 0: member \"fr\" must be a string"),
                  std::string::npos)
            << e.what();
    }
    // The resource folder is global and TearDown does not restore it; left as is, later tests in
    // the process would load the damaged table.
    base::set_resource_dir(CUBEWISE_TEST_RESOURCES);
}

TEST_F(FlowTest, TextsFollowTheSystemLanguage) {
    // The language is looked up at each call, so one launcher serves the whole test. ko_KR gets
    // the English text, and zh without a region gets the ZhCN column.
    platform::set_language_override("ko_KR");
    EXPECT_EQ(launcher->LanguageText(app::TextId::kNext), "Next");
    platform::set_language_override("de_DE");
    EXPECT_EQ(launcher->LanguageText(app::TextId::kNext), "Weiter");
    platform::set_language_override("zh");
    EXPECT_EQ(launcher->LanguageText(app::TextId::kNext),
              launcher->LanguageTables()->TbLanguage().Get(10010).ZhCN);
    platform::set_language_override("");
    EXPECT_THROW(launcher->LanguageText(static_cast<app::TextId>(99999)), std::out_of_range);
}

}  // namespace
