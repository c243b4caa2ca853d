// "Hold your cube like this": the first camera start shows the note over the scan screen
// before any face is read, with the app's own cube drawn in it; it keeps the keys until
// closed, is not shown again on the next start, and the help screen shows it on asking.
#include <opencv2/imgproc.hpp>

#include "ui/hold_cube_note.h"
#include "ui/panel_help.h"
#include "ui/screen.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"

namespace {

class HoldNote : public e2e::EnglishAppTest {
  protected:
    platform::Node& Screen(app::ScreenId id) {
        return *harness->launcher().screens().ScreenNode(id);
    }
    bool NoteOn(app::ScreenId id) { return ui::HoldCubeNote::Shown(Screen(id)); }
    void Key(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step(2);
    }
    // From the welcome screen to the scan screen on the demo camera.
    void StartScan() {
        ui::AppHarnessOptions options;
        options.camera = "demo";
        ui::AppHarness& app = Build(options);
        ASSERT_TRUE(app.Reach(app::ScreenId::Video, 600));
        platform::click_by_name(Screen(app::ScreenId::Video), ui::SharedButton::kStart);
        ASSERT_TRUE(
            app.StepUntil([&] { return harness->launcher().camera().cameraInitialized; }, 600));
        app.Step(2);
    }
    // The note's cube picture as drawn: the faces it shows by their pixel counts, white
    // (the face the scan asks for first) foremost. 0 when nothing is drawn.
    static int WhiteForemost(platform::Node& root) {
        platform::Image* image = ui::PictureOf(root.find(ui::HoldNotePart::kPicture));
        if (!image || !image->texture || image->texture->rgba.empty()) return 0;
        cv::Mat bgr, hsv, mask;
        cv::cvtColor(image->texture->rgba, bgr, cv::COLOR_RGBA2BGR);
        cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
        auto count = [&](cv::Scalar lo, cv::Scalar hi) {
            cv::inRange(hsv, lo, hi, mask);
            return cv::countNonZero(mask);
        };
        const int white = count({0, 0, 200}, {180, 40, 255});
        const int others[] = {
            count({0, 120, 80}, {8, 255, 255}) + count({165, 120, 80}, {180, 255, 255}),  // red
            count({45, 120, 50}, {85, 255, 255}),                                         // green
            count({100, 120, 80}, {130, 255, 255})};                                      // blue
        int faces = white > 100;
        for (int n : others) {
            if (n >= white) return 0;
            faces += n > 100;
        }
        return faces;
    }
};

TEST_F(HoldNote, ShownOnceBeforeTheFirstScanAndKeepsTheKeys) {
    StartScan();
    platform::Node& main = Screen(app::ScreenId::Main);
    ASSERT_TRUE(NoteOn(app::ScreenId::Main));
    EXPECT_EQ(harness->launcher().faces().Road().recognitionFace, 0);
    EXPECT_EQ(ui::TextOf(main.find(ui::HoldNotePart::kNote)->find("Title"))->text,
              "Hold your cube like this");
    EXPECT_EQ(WhiteForemost(main), 3) << "the cube is not drawn white side first in the note";
    // Keys stay with the note: F1 opens no help over it, Enter closes it.
    Key(platform::Key::F1);
    EXPECT_FALSE(Screen(app::ScreenId::Help).active_in_scene());
    Key(platform::Key::Enter);
    EXPECT_FALSE(NoteOn(app::ScreenId::Main));
    EXPECT_EQ(harness->runtime().settings().get_int(ui::HoldNotePart::kSeenKey), 1);
    // The scan goes on under it: a face is read and the way on opens.
    auto* next = main.find(ui::SharedButton::kNext)->get_component<platform::Button>();
    EXPECT_TRUE(harness->StepUntil([&] { return next->interactable; }, 2000));

    // The next start (same settings) goes straight to scanning.
    harness.reset();
    StartScan();
    harness->Step(10);
    EXPECT_FALSE(NoteOn(app::ScreenId::Main));
}

TEST_F(HoldNote, TheHelpScreenShowsItAgain) {
    ui::AppHarness& app = Build({});
    ASSERT_TRUE(app.Reach(app::ScreenId::Help, 600));
    platform::Node& help = Screen(app::ScreenId::Help);
    EXPECT_FALSE(NoteOn(app::ScreenId::Help));
    ASSERT_TRUE(platform::click_by_name(help, ui::HelpButton::kHold));
    app.Step(2);
    ASSERT_TRUE(NoteOn(app::ScreenId::Help));
    EXPECT_EQ(WhiteForemost(help), 3);
    // Esc closes the note, not the help behind it.
    Key(platform::Key::Escape);
    EXPECT_FALSE(NoteOn(app::ScreenId::Help));
    EXPECT_TRUE(help.active_in_scene());
    ASSERT_TRUE(platform::click_by_name(help, ui::HelpButton::kHold));
    EXPECT_TRUE(platform::click_by_name(help, ui::HoldNotePart::kOk));
    EXPECT_FALSE(NoteOn(app::ScreenId::Help));
}

}  // namespace
