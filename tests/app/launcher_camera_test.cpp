/*
 * Drives the launcher's camera handling through a fake camera that the runtime owns and the tests
 * steer by raw pointer: they set permission, failure or the next picture, step frames, then read
 * launcher state, panel call counts and the log. Pictures travel from the fake's nextFrame into
 * cameraMat and cameraTexture and on to the preview image. A picture set on the fake is seen once
 * a frame has been stepped.
 */
#include "fake_camera.h"
#include "launcher_fixture.h"

namespace {

using apptest::FakeCamera;
using apptest::LauncherTest;

class CameraTest : public LauncherTest {
  protected:
    void SetUp() override {
        LauncherTest::SetUp();
        Build([](app::GameLauncher& l) { l.tables().SetWork([] {}); });
        auto fake = std::make_unique<FakeCamera>();
        // The raw pointer is taken before the move; it stays usable as long as the runtime keeps
        // this camera.
        camera = fake.get();
        runtime->set_camera(std::move(fake));
        Frames(1);
    }
    FakeCamera* camera = nullptr;
};

TEST_F(CameraTest, StartReportsInitializedWithFrameSizeAndSecondStartOnlyRefreshesPermission) {
    launcher->scan().InitCamera();
    EXPECT_TRUE(launcher->camera().cameraInitialized);
    // cv::Mat takes rows before columns while cv::Size takes width first, so 480 by 640 here is
    // Size(640, 480) below.
    camera->nextFrame = cv::Mat(480, 640, CV_8UC4, cv::Scalar(1, 2, 3, 255));
    Frames(1);
    EXPECT_EQ(panelMain().calls["InitCamera"], 1);
    EXPECT_EQ(panelMain().calls["OnInitCamera(true)"], 1);
    EXPECT_EQ(launcher->camera().cameraMat.cols, 640);
    EXPECT_EQ(launcher->camera().cameraTexture.size(), cv::Size(640, 480));
    Frames(1);
    EXPECT_TRUE(launcher->camera().cameraMat.empty())
        << "no new frame: no camera picture this frame";

    camera->granted = false;
    // The camera already runs, so plays and the panel's InitCamera count both have to stay at 1.
    launcher->scan().InitCamera();
    EXPECT_TRUE(launcher->camera().requestCameraPermission);
    EXPECT_EQ(camera->plays, 1);
    EXPECT_EQ(panelMain().calls["InitCamera"], 1);

    launcher->scan().ExitMain();
    EXPECT_FALSE(launcher->camera().cameraInitialized);
    EXPECT_EQ(camera->stops, 1);
    EXPECT_TRUE(log.contains("[Core] Event: OnEventDisposed"));
}

TEST_F(CameraTest, FailureMarksTheCameraStoppedAndTellsTheScanScreen) {
    camera->failOnPlay = true;
    camera->granted = false;
    launcher->scan().InitCamera();
    Frames(1);
    EXPECT_FALSE(launcher->camera().cameraInitialized);
    EXPECT_FALSE(launcher->camera().requestCameraPermission);
    EXPECT_EQ(panelMain().calls["OnInitCamera(false)"], 1);
    EXPECT_TRUE(log.contains("[Core] Event: OnEventErrorOccurred - camera permission refused"));
}

TEST_F(CameraTest, WaitForPermissionStartsTheCameraOnlyWithinThirtySeconds) {
    // At 30 frames a second, 300 frames is a 10 s wait and 930 frames is 31 s, just past the
    // limit.
    struct Case {
        int grantAfterFrames;
        bool started;
    } cases[] = {{10 * 30, true}, {31 * 30, false}};
    for (const Case& c : cases) {
        // Leaving first ends what the previous case started, and plays is zeroed so that each case
        // counts its own starts.
        launcher->scan().ExitMain();
        camera->granted = false;
        camera->plays = 0;
        launcher->scan().InitCameraAysnc();
        Frames(c.grantAfterFrames);
        camera->granted = true;
        Frames(2);
        EXPECT_EQ(camera->plays, c.started ? 1 : 0) << c.grantAfterFrames;
    }
}

TEST_F(CameraTest, PreviewKeepsThePicturesAspectInEveryScreenShape) {
    struct Case {
        int width, height;  // the screen
        int cols, rows;     // the camera's picture
    } cases[] = {
        {1080, 1925, 640, 480}, {1080, 2400, 640, 480},  {1170, 2532, 480, 640},  // tall phones
        {1080, 1920, 640, 480}, {1200, 1600, 1280, 720}, {1000, 1000, 480, 640},
        {1280, 720, 640, 480},  {1920, 1080, 720, 1280},
    };
    launcher->scan().InitCamera();
    for (const Case& c : cases) {
        runtime->input().set_screen_size(c.width, c.height);
        camera->nextFrame = cv::Mat(c.rows, c.cols, CV_8UC4, cv::Scalar(0));
        Frames(1);
        const auto shown =
            platform::canvas_rect(*launcher->scan().CameraImage(), {c.width, c.height});
        ASSERT_TRUE(shown);
        EXPECT_NEAR(shown->size.x / shown->size.y, static_cast<float>(c.cols) / c.rows, 1e-4)
            << c.width << "x" << c.height << " picture " << c.cols << "x" << c.rows;
        EXPECT_EQ(launcher->scan().CameraImage()->local_scale().y, 1.0f);
    }
}

TEST_F(CameraTest, PreviewHoldsTheFrameUpsideDownAndFollowsSizeChanges) {
    launcher->scan().InitCamera();
    cv::Mat frame(2, 3, CV_8UC4, cv::Scalar(0));
    frame.at<cv::Vec4b>(0, 0) = {9, 9, 9, 9};
    camera->nextFrame = frame;
    Frames(2);
    // Rows are stored bottom up: row 0 of this two-row frame lands in row 1. The second frame
    // stepped brought no new picture, yet the texture keeps the last one.
    EXPECT_EQ(launcher->camera().cameraTexture.at<cv::Vec4b>(1, 0), cv::Vec4b(9, 9, 9, 9));
    camera->nextFrame = cv::Mat(7, 5, CV_8UC4, cv::Scalar(0));
    Frames(1);
    EXPECT_EQ(launcher->camera().cameraTexture.size(), cv::Size(5, 7));
}

}  // namespace
