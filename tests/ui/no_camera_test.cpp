// A start with no camera: the scan screen says that none was found (not that access is
// turned off) and offers what works instead: colouring by hand, the demo cube and a folder of
// photos, each of which leads on.
#include <opencv2/imgcodecs.hpp>

#include "platform/frame_readers.h"
#include "ui/no_camera_offer.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"

namespace {

class NoCamera : public e2e::EnglishAppTest {
  protected:
    platform::Node& Main() {
        return *harness->launcher().screens().ScreenNode(app::ScreenId::Main);
    }
    bool Shown(const char* name) {
        platform::Node* n = Main().find(name);
        return n && n->active_in_scene();
    }
    // From the welcome screen to the scan screen, which finds no camera.
    void Start() {
        ui::AppHarness& app = Build({});
        ASSERT_TRUE(app.Reach(app::ScreenId::Video, 600));
        platform::click_by_name(*app.launcher().screens().ScreenNode(app::ScreenId::Video),
                                ui::SharedButton::kStart);
        ASSERT_TRUE(app.StepUntil([&] { return Shown("NoCameraPart"); }, 300));
    }
    bool PreviewLive() {
        const app::CameraPreview& camera = harness->launcher().camera();
        return camera.cameraInitialized && !camera.cameraTexture.empty();
    }
};

TEST_F(NoCamera, SaysNoneWasFoundAndOffersWhatWorks) {
    Start();
    EXPECT_EQ(ui::TextOf(Main().find("NoCameraPart")->find("Title"))->text, "No camera found");
    EXPECT_FALSE(Shown("SettingsPart")) << "not a turned-off camera";
    EXPECT_FALSE(Shown("AllowPart"));
    for (const char* b :
         {ui::NoCameraButton::kByHand, ui::NoCameraButton::kDemo, ui::NoCameraButton::kPhotos})
        EXPECT_TRUE(Shown(b)) << b;
    // The body names the photos folder.
    const std::string body = ui::TextOf(Main().find("NoCameraPart")->find("Body"))->text;
    EXPECT_NE(body.find((dir / "photos").string()), std::string::npos) << body;
    // A chooser only when there is more than one camera to choose from.
    const size_t devices = platform::find_camera_devices().size();
    EXPECT_EQ(Shown((std::string(ui::NoCameraButton::kDevice) + "1").c_str()), devices > 1);
}

TEST_F(NoCamera, TheDemoCubeStartsScanning) {
    Start();
    EXPECT_TRUE(platform::click_by_name(Main(), ui::NoCameraButton::kDemo));
    ASSERT_TRUE(harness->StepUntil([&] { return PreviewLive(); }, 300));
    EXPECT_NE(harness->demo(), nullptr);
    EXPECT_FALSE(Shown("PermissionPanel"));
    // The first face is read: the way on opens.
    auto* next = Main().find(ui::SharedButton::kNext)->get_component<platform::Button>();
    ASSERT_TRUE(harness->StepUntil(
        [&] { return next->interactable && Shown(ui::SharedButton::kNext); }, 2000));
}

TEST_F(NoCamera, PhotosSayWhatIsMissingThenScanOnceThere) {
    Start();
    EXPECT_TRUE(platform::click_by_name(Main(), ui::NoCameraButton::kPhotos));
    harness->Step(2);
    EXPECT_TRUE(Shown("NoCameraPart"));
    const std::string body = ui::TextOf(Main().find("NoCameraPart")->find("Body"))->text;
    EXPECT_EQ(body.rfind("Not six photos of a cube there yet.", 0), 0u) << body;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "photos"));
    const cv::Mat wall(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
    for (const char* face : {"U", "R", "F", "D", "L", "B"})
        ASSERT_TRUE(cv::imwrite((dir / "photos" / (std::string(face) + ".png")).string(), wall));
    EXPECT_TRUE(platform::click_by_name(Main(), ui::NoCameraButton::kPhotos));
    ASSERT_TRUE(harness->StepUntil([&] { return PreviewLive(); }, 300));
    EXPECT_FALSE(Shown("PermissionPanel"));
}

TEST_F(NoCamera, ColouringByHandOpensTheManualScreen) {
    Start();
    EXPECT_TRUE(platform::click_by_name(Main(), ui::NoCameraButton::kByHand));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return harness->launcher()
                .screens()
                .ScreenNode(app::ScreenId::Manual)
                ->active_in_scene();
        },
        300));
}

}  // namespace
