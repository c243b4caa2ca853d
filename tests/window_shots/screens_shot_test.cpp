// Takes the app through its main screens in a window under Xvfb and checks each screenshot
// shows that screen: regions are found from the widget tree and compared with what the
// widgets there should draw.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "../cube/diagnosis_cases.h"
#include "../e2e/e2e_fixture.h"
#include "platform/device.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"
#include "ui/check_grid.h"
#include "ui/cube_showcase.h"
#include "ui/no_camera_offer.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_help.h"
#include "ui/panel_main.h"
#include "ui/panel_manual.h"
#include "ui/screen.h"
#include "view/cube_view.h"
#include "xvfb_display.h"

namespace {
namespace fs = std::filesystem;

class WindowShots : public e2e::AppTest {
  protected:
    // Drives the app to `screen` and returns its screenshot (BGR); empty on failure.
    cv::Mat Shoot(app::ScreenId screen, const std::string& name) {
        if (!harness->Reach(screen, 3000)) {
            ADD_FAILURE() << name << " screen not reached";
            return {};
        }
        const fs::path file = dir / (name + ".png");
        const std::string error = harness->SaveScreenshot(file);
        EXPECT_EQ(error, "");
        // CUBEWISE_KEEP_SCREENSHOTS=<folder> keeps the pictures for a look.
        if (const char* keep = std::getenv("CUBEWISE_KEEP_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        return cv::imread(file.string());
    }
    platform::Node& Widget(const std::string& panel, const std::string& name) {
        platform::Node* root = harness->launcher().screens().ScreenNamed(panel);
        platform::Node* node = root ? root->find(name) : nullptr;
        if (!node) throw std::runtime_error(panel + " has no " + name);
        return *node;
    }
    // The node's rectangle in image pixels (rows from the top), clipped to the image.
    cv::Rect Region(const cv::Mat& img, const platform::Node& node) {
        const glm::ivec2 screen = harness->runtime().input().screen_size();
        const auto r = platform::canvas_rect(node, screen);
        if (!r) return {};
        const glm::vec2 lo = platform::canvas_to_screen(r->min, screen);
        const glm::vec2 hi = platform::canvas_to_screen(r->max(), screen);
        const cv::Rect px(static_cast<int>(lo.x), img.rows - static_cast<int>(hi.y),
                          static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
        return px & cv::Rect(0, 0, img.cols, img.rows);
    }
    // The widget's region shows its own opaque colour (labels on it are outvoted).
    void ExpectDrawsItsColour(const cv::Mat& img, const std::string& panel,
                              const std::string& name) {
        platform::Node& node = Widget(panel, name);
        auto* image = node.get_component<platform::Image>();
        ASSERT_TRUE(image) << name;
        ASSERT_GT(image->color.a, 0.9f) << name << " is not (nearly) opaque";
        const cv::Rect r = Region(img, node);
        ASSERT_GT(r.area(), 100) << name;
        const cv::Vec3d got = Median(img(r));
        const glm::vec4 want = image->color * 255.0f;
        EXPECT_NEAR(got[2], want.r, 20) << name;
        EXPECT_NEAR(got[1], want.g, 20) << name;
        EXPECT_NEAR(got[0], want.b, 20) << name;
    }
    static cv::Vec3d Median(const cv::Mat& region) {
        cv::Vec3d out;
        std::vector<cv::Mat> channels;
        cv::split(region, channels);
        for (int c = 0; c < 3; ++c) {
            std::vector<uchar> v(channels[static_cast<size_t>(c)].begin<uchar>(),
                                 channels[static_cast<size_t>(c)].end<uchar>());
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            out[c] = v[v.size() / 2];
        }
        return out;
    }
    // Share of the region's pixels with strong colour (stickers, a camera picture).
    static double ColourfulShare(const cv::Mat& region) {
        cv::Mat hsv, strong;
        cv::cvtColor(region, hsv, cv::COLOR_BGR2HSV);
        cv::inRange(hsv, cv::Scalar(0, 110, 80), cv::Scalar(180, 255, 255), strong);
        return static_cast<double>(cv::countNonZero(strong)) / static_cast<double>(region.total());
    }
    // Share of the region's nearly black pixels (the cube's plastic).
    static double DarkShare(const cv::Mat& region) {
        cv::Mat grey;
        cv::cvtColor(region, grey, cv::COLOR_BGR2GRAY);
        return static_cast<double>(cv::countNonZero(grey < 40)) / static_cast<double>(grey.total());
    }
    static double Spread(const cv::Mat& region) {
        cv::Mat grey;
        cv::cvtColor(region, grey, cv::COLOR_BGR2GRAY);
        cv::Scalar mean, sd;
        cv::meanStdDev(grey, mean, sd);
        return sd[0];
    }
    // Where the overlay's backdrop lies over `covered`, away from the overlay's own widgets,
    // the picture shows the backdrop's colour alone: nothing shows through.
    void ExpectCovers(const cv::Mat& img, platform::Node& overlay, const platform::Node& covered) {
        const cv::Rect area = Region(img, covered) & Region(img, overlay);
        ASSERT_GT(area.area(), 100);
        cv::Mat free(img.size(), CV_8U, cv::Scalar(0));
        free(area).setTo(255);
        const auto unmask = [&](const platform::Node& node) {
            constexpr int kMargin = 20;  // glyphs and laid-out cells reach past their boxes
            const cv::Rect r = Region(img, node);
            if (r.area() == 0) return;
            const cv::Rect wide(r.x - kMargin, r.y - kMargin, r.width + 2 * kMargin,
                                r.height + 2 * kMargin);
            free(wide & cv::Rect(0, 0, img.cols, img.rows)).setTo(0);
        };
        for (auto* image : overlay.find_components<platform::Image>())
            if (&image->node() != &overlay && image->node().active_in_scene())
                unmask(image->node());
        for (auto* text : overlay.find_components<platform::Text>())
            if (text->node().active_in_scene()) unmask(text->node());
        const int total = cv::countNonZero(free);
        ASSERT_GT(total, 1000) << "the overlay's widgets fill the region";
        const glm::vec4 want = overlay.get_component<platform::Image>()->color * 255.0f;
        std::vector<cv::Mat> diff;
        cv::Mat d;
        cv::absdiff(img, cv::Scalar(want.b, want.g, want.r), d);
        cv::split(d, diff);
        const cv::Mat off = (cv::max(cv::max(diff[0], diff[1]), diff[2]) > 3) & free;
        EXPECT_LT(cv::countNonZero(off), total / 100)
            << covered.name() << " shows through " << overlay.name();
    }
    bool Shown(const std::string& panel) {
        platform::Node* node = harness->launcher().screens().ScreenNamed(panel);
        return node && node->active_in_scene();
    }

    void Open() {
        ui::AppHarnessOptions options;
        options.window = true;
        options.fixedClock = true;
        options.camera = "demo";
        options.demoScramble = "R U F' L2 D";
        Build(options);
    }
};

TEST_F(WindowShots, ScreensBeforeTheSolveShowWhatTheyShould) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    Open();

    {
        SCOPED_TRACE("welcome");
        const cv::Mat img = Shoot(app::ScreenId::Video, "welcome");
        ASSERT_FALSE(img.empty());
        EXPECT_FALSE(Shown(app::ScreenName(app::ScreenId::Main)));
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Video), ui::SharedButton::kStart);
        // The cube mark's stickers are colourful; a blank window is not.
        EXPECT_GT(ColourfulShare(
                      img(Region(img, Widget(app::ScreenName(app::ScreenId::Video), "CubeMark")))),
                  0.3);
    }
    {
        SCOPED_TRACE("settings");
        const cv::Mat img = Shoot(app::ScreenId::Settings, "settings");
        ASSERT_FALSE(img.empty());
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Settings),
                             ui::SharedButton::kHelp);
    }
    {
        SCOPED_TRACE("help");
        const cv::Mat img = Shoot(app::ScreenId::Help, "help");
        ASSERT_FALSE(img.empty());
        EXPECT_FALSE(Shown(app::ScreenName(app::ScreenId::Settings)));
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Help), ui::HelpButton::kPauseScan);
        // The scanning tutorial's cube is drawn: its stickers, blank or coloured, are much
        // brighter than the picture's backdrop and the cube's black plastic.
        const cv::Mat cube =
            img(Region(img, *Widget(app::ScreenName(app::ScreenId::Help), "Scan").find("Cube")));
        cv::Mat grey, bright;
        cv::cvtColor(cube, grey, cv::COLOR_BGR2GRAY);
        cv::threshold(grey, bright, 80, 255, cv::THRESH_BINARY);
        EXPECT_GT(cv::countNonZero(bright) / static_cast<double>(bright.total()), 0.15);
    }
    {
        SCOPED_TRACE("scan");
        const cv::Mat img = Shoot(app::ScreenId::Main, "scan");
        ASSERT_FALSE(img.empty());
        EXPECT_FALSE(Shown(app::ScreenName(app::ScreenId::Help)));
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Main), "TopBar");
        // The demo camera's picture shows through the frame: bright, varied and colourful.
        const cv::Mat frame =
            img(Region(img, Widget(app::ScreenName(app::ScreenId::Main), "CameraFrame")));
        EXPECT_GT(cv::mean(frame)[1], 50);
        EXPECT_GT(Spread(frame), 25);
        EXPECT_GT(ColourfulShare(frame), 0.1);
        // The check grid hides the camera picture it opens over.
        ASSERT_TRUE(
            platform::click_by_name(*harness->launcher().screens().ScreenNode(app::ScreenId::Main),
                                    ui::MainButton::kCheck));
        harness->Step(30);
        const fs::path file = dir / "check.png";
        ASSERT_EQ(harness->SaveScreenshot(file), "");
        ExpectCovers(cv::imread(file.string()),
                     Widget(app::ScreenName(app::ScreenId::Main), "CheckArea"),
                     Widget(app::ScreenName(app::ScreenId::Main), "CameraFrame"));
        ASSERT_TRUE(
            platform::click_by_name(*harness->launcher().screens().ScreenNode(app::ScreenId::Main),
                                    ui::CheckButton::kCancel));
        harness->Step(30);
    }
    {
        SCOPED_TRACE("manual");
        const cv::Mat img = Shoot(app::ScreenId::Manual, "manual");
        ASSERT_FALSE(img.empty());
        for (const char* toggle : {"Toggle_White", "Toggle_Green", "Toggle_Red", "Toggle_Yellow",
                                   "Toggle_Orange", "Toggle_Blue"})
            ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Manual), toggle);
        // The cube to colour fills the middle of the screen; its black plastic shows.
        const cv::Mat middle = img(cv::Rect(0, img.rows / 4, img.cols, img.rows / 3));
        EXPECT_GT(DarkShare(middle), 0.05) << "no cube view on the manual screen";
    }
    {
        SCOPED_TRACE("error");
        const cv::Mat img = Shoot(app::ScreenId::ErrorPro, "error");
        ASSERT_FALSE(img.empty());
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::ErrorPro),
                             ui::ErrorProButton::kRecolor);
    }
}

TEST_F(WindowShots, PlaybackAfterTheScanShowsTheStepsAndTheCube) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    Open();
    {
        SCOPED_TRACE("playback");
        const cv::Mat img = Shoot(app::ScreenId::Solve, "playback");
        ASSERT_FALSE(img.empty());
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Solve), "TopBar");
        // The step list draws each step's stickers.
        EXPECT_GT(ColourfulShare(
                      img(Region(img, Widget(app::ScreenName(app::ScreenId::Solve), "StepList")))),
                  0.15);
        // The cube above the list shows its stickers.
        const cv::Mat cube =
            img(cv::Rect(img.cols / 8, img.rows * 3 / 10, img.cols * 3 / 4, img.rows / 4));
        EXPECT_GT(ColourfulShare(cube), 0.15) << "no cube view on the playback screen";
    }
}

// A hand-coloured cube with one corner sticker recoloured: the error screen names it, marks
// the corner on the net, offers the fix, draws the net at full brightness and every count
// beside its swatch.
TEST_F(WindowShots, ErrorScreenShowsTheDiagnosis) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    platform::set_language_override("en");
    Open();
    ASSERT_TRUE(harness->Reach(app::ScreenId::Manual, 3000));
    std::string input = diagnosis_cases::turned(3, "R U");
    const auto dlf = diagnosis_cases::corner(3, "DLF");
    input[static_cast<size_t>(dlf[1])] = 'U';
    app::SolveRoad& road = harness->launcher().faces().TestRoad();
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_TRUE(road.SetInputSticker(static_cast<int>(i), std::string(1, input[i])));
    platform::Node& manual = *harness->launcher().screens().ScreenNode(app::ScreenId::Manual);
    manual.get_component<ui::PanelManual>()->SetNextText(false);
    EXPECT_TRUE(platform::click_by_name(manual, ui::SharedButton::kNext));
    ASSERT_TRUE(
        harness->StepUntil([&] { return Shown(app::ScreenName(app::ScreenId::ErrorPro)); }, 100));
    harness->Step(20);  // the fade-in ends
    const fs::path file = dir / "error_diagnosis.png";
    ASSERT_EQ(harness->SaveScreenshot(file), "");
    if (const char* keep = std::getenv("CUBEWISE_KEEP_SCREENSHOTS"))
        fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    const cv::Mat img = cv::imread(file.string());
    ASSERT_FALSE(img.empty());
    platform::set_language_override("");

    auto& error = *Widget(app::ScreenName(app::ScreenId::ErrorPro), "Net")
                       .parent()
                       ->get_component<ui::PanelErrorPro>();
    ASSERT_TRUE(error.Diagnosis().fix.has_value());
    // The messages and the offered fix are written out.
    EXPECT_GT(Spread(img(Region(img, Widget(app::ScreenName(app::ScreenId::ErrorPro), "Body")))),
              20);
    EXPECT_GT(Spread(img(Region(img, Widget(app::ScreenName(app::ScreenId::ErrorPro), "FixText")))),
              20);
    ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::ErrorPro),
                         ui::ErrorProButton::kAcceptFix);
    ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::ErrorPro),
                         ui::ErrorProButton::kSolveAgain);
    // Unmarked stickers draw their own colour at full brightness; marked ones show the
    // magenta frame.
    const std::vector<int> marked = error.MarkedOnNet();
    ASSERT_FALSE(marked.empty());
    auto stickerName = [](int inputIndex) {
        const auto place = app::SolveRoad::PlaceOfInput(inputIndex, 3);
        return "Sticker" + std::to_string(static_cast<int>(place.face) * 16 + place.index);
    };
    int unmarkedChecked = 0;
    for (int i : {4, 13, 22, 31, 40, 49, 0, 8}) {
        if (std::find(marked.begin(), marked.end(), i) != marked.end()) continue;
        SCOPED_TRACE(i);
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::ErrorPro), stickerName(i));
        ++unmarkedChecked;
    }
    EXPECT_GE(unmarkedChecked, 6);
    for (int i : marked) {
        cv::Mat hsv, magenta;
        cv::cvtColor(
            img(Region(img, Widget(app::ScreenName(app::ScreenId::ErrorPro), stickerName(i)))), hsv,
            cv::COLOR_BGR2HSV);
        cv::inRange(hsv, cv::Scalar(140, 120, 150), cv::Scalar(170, 255, 255), magenta);
        EXPECT_GT(cv::countNonZero(magenta), 20) << "sticker " << i << " shows no mark";
    }
    // Each count stands beside its swatch, clear of it, and the swatch draws its colour.
    for (const char* letter : {"U", "L", "F", "R", "B", "D"}) {
        SCOPED_TRACE(letter);
        const cv::Rect swatch = Region(
            img, Widget(app::ScreenName(app::ScreenId::ErrorPro), std::string("Swatch") + letter));
        const cv::Rect count = Region(
            img, Widget(app::ScreenName(app::ScreenId::ErrorPro), std::string("Count") + letter));
        EXPECT_EQ((swatch & count).area(), 0);
        EXPECT_LE(swatch.x + swatch.width, count.x);
        ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::ErrorPro),
                             std::string("Swatch") + letter);
    }
    // The too-frequent white count is drawn large and red inside its own box.
    const cv::Mat countU =
        img(Region(img, Widget(app::ScreenName(app::ScreenId::ErrorPro), "CountU")));
    cv::Mat hsv, red1, red2;
    cv::cvtColor(countU, hsv, cv::COLOR_BGR2HSV);
    cv::inRange(hsv, cv::Scalar(0, 120, 120), cv::Scalar(10, 255, 255), red1);
    cv::inRange(hsv, cv::Scalar(170, 120, 120), cv::Scalar(180, 255, 255), red2);
    EXPECT_GT(cv::countNonZero(red1) + cv::countNonZero(red2), 30);
    // The cube view shows in its window beside the net: coloured stickers on dark plastic,
    // the sticker turned to the viewer drawn inside it.
    const platform::Node& window =
        Widget(app::ScreenName(app::ScreenId::ErrorPro), ui::PanelErrorPro::kCubeWindow);
    const cv::Mat cube = img(Region(img, window));
    EXPECT_GT(ColourfulShare(cube), 0.1);
    EXPECT_GT(DarkShare(cube), 0.02);
    ASSERT_TRUE(error.Showcase().Placed());
    std::vector<int> named = error.Diagnosis().stickers();
    named.insert(named.begin(), error.Diagnosis().fix->sticker);
    const auto place = app::SolveRoad::PlaceOfInput(named.front(), 3);
    platform::Node* viewNode = harness->launcher().faces().CubeViewNode();
    auto* cubeView = viewNode->get_component<view::CubeView>();
    const platform::Node* facing =
        cubeView->cubletDict[place.face][static_cast<size_t>(place.index)].get();
    auto* camera = harness->launcher().views().uiCamera->get_component<platform::SceneCamera>();
    const glm::ivec2 screen = harness->runtime().input().screen_size();
    const glm::vec3 at = camera->world_to_screen_point(facing->world_position(), screen);
    const cv::Point pixel(static_cast<int>(at.x), img.rows - static_cast<int>(at.y));
    EXPECT_TRUE(Region(img, window).contains(pixel)) << pixel;
    // The window shows the scene alone: where the manual screen's face title lies under it,
    // left of the cube's drawing, the picture is plain background.
    const platform::Rect drawn = ui::CubeShowcase::DrawnRect(
        cubeView->cubletDict, *harness->launcher().views().uiCamera.get(), screen);
    cv::Rect beside =
        Region(img, window) &
        Region(img, Widget(app::ScreenName(app::ScreenId::Manual), ui::ManualPart::kFaceTitle));
    beside &= cv::Rect(0, 0, static_cast<int>(drawn.min.x) - 8, img.rows);
    ASSERT_GT(beside.area(), 100);
    EXPECT_LT(Spread(img(beside)), 4) << "the screen beneath shows through the cube's window";
}

// With no camera the scan screen's offer draws its three ways on, in both layouts.
TEST_F(WindowShots, AStartWithoutACameraDrawsTheOffer) {
    if (!shots::XvfbRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        ui::AppHarnessOptions options;
        options.window = true;
        options.fixedClock = true;
        options.windowSize = size;
        ui::AppHarness& app = Build(options);
        ASSERT_TRUE(app.Reach(app::ScreenId::Video, 600));
        platform::click_by_name(*app.launcher().screens().ScreenNode(app::ScreenId::Video),
                                ui::SharedButton::kStart);
        ASSERT_TRUE(app.StepUntil(
            [&] {
                return Widget(app::ScreenName(app::ScreenId::Main), "NoCameraPart")
                    .active_in_scene();
            },
            300));
        app.Step(20);
        const fs::path file = dir / ("no_camera_" + std::to_string(size.x) + ".png");
        ASSERT_EQ(app.SaveScreenshot(file), "");
        if (const char* keep = std::getenv("CUBEWISE_KEEP_SCREENSHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        const cv::Mat img = cv::imread(file.string());
        ASSERT_FALSE(img.empty());
        for (const char* button :
             {ui::NoCameraButton::kByHand, ui::NoCameraButton::kDemo, ui::NoCameraButton::kPhotos})
            ExpectDrawsItsColour(img, app::ScreenName(app::ScreenId::Main), button);
        harness.reset();
    }
}

}  // namespace
