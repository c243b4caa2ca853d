// The scan screen's hint per face and the small cube view kept off the camera frame.
#include "ui/scan_hints.h"

#include <opencv2/imgcodecs.hpp>

#include "app/text_ids.h"
#include "platform/rect_transform.h"
#include "platform/scene_camera.h"
#include "ui/ui_kit.h"
#include "ui_fixture.h"

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap, so a spot ending exactly
// where the frame begins passes.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// English texts of the hints, as short as the tests need.
std::string English(app::TextId id) {
    // An id not listed gives "?", so a hint that asks for an unexpected text shows up in the
    // comparison instead of passing unnoticed.
    switch (id) {
        case app::TextId::kFaceOfSix:
            return "Face {0} of 6";
        case app::TextId::kShowCentreFace:
            return "Show the face with the {0} centre";
        case app::TextId::kFaceReadAlready:
            return "Read already.";
        case app::TextId::kNotTheFaceAsked:
            return "Not the face asked for.";
        case app::TextId::kStickerStrangeColour:
            return "Strange colour.";
        case app::TextId::kFaceAgainNamed:
            return "The {0} face again: show the {1} one.";
        case app::TextId::kNotTheFaceNamed:
            return "The {0} face: show the {1} one.";
        case app::TextId::kWhite:
            return "white";
        case app::TextId::kYellow:
            return "yellow";
        case app::TextId::kGreen:
            return "green";
        case app::TextId::kBlue:
            return "blue";
        case app::TextId::kRed:
            return "red";
        default:
            return "?";
    }
}

// The longer text needs both colours: the centre seen and the face asked for. If the letter is 0
// or names no face, or the face is -1, the plain text of the problem stays. A problem that is not
// about the wrong face keeps its plain text even when both are known.
TEST(ScanHints, AFaceAgainOrAnotherCentreNamesTheCentreSeenAndTheOneAsked) {
    const struct {
        app::TextId problem;
        char seen;
        int face;  // the face asked for, in the app's order (5: Front, green)
        const char* hint;
    } cases[] = {
        {app::TextId::kFaceReadAlready, 'U', 5, "The white face again: show the green one."},
        {app::TextId::kNotTheFaceAsked, 'B', 1, "The blue face: show the red one."},
        {app::TextId::kFaceReadAlready, 0, 5, "Read already."},  // no centre (2x2x2, 4x4x4)
        {app::TextId::kNotTheFaceAsked, 'X', 5, "Not the face asked for."},
        {app::TextId::kFaceReadAlready, 'U', -1, "Read already."},  // no face asked
        {app::TextId::kStickerStrangeColour, 'U', 5, "Strange colour."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::ProblemHint(c.problem, c.seen, c.face, English), c.hint) << c.hint;
}

// Faces count from 0 inside and from 1 in the text, so face 2 reads "Face 3 of 6". Only size 3
// adds the centre's colour; sizes 2, 4 and 0 give the count alone. A face outside 0 to 5 gives an
// empty hint.
TEST(ScanHints, FaceCountAndTheCentreColourOnlyWhereCentresAreFixed) {
    struct Case {
        int face, size;
        const char* hint;
    };
    for (Case c : {Case{0, 3, "Face 1 of 6 - Show the face with the white centre"},
                   Case{2, 3, "Face 3 of 6 - Show the face with the yellow centre"},
                   Case{5, 3, "Face 6 of 6 - Show the face with the green centre"},
                   Case{2, 2, "Face 3 of 6"}, Case{4, 4, "Face 5 of 6"}, Case{0, 0, "Face 1 of 6"},
                   Case{6, 3, ""}, Case{-1, 3, ""}})
        EXPECT_EQ(ui::FaceHint(c.face, c.size, English), c.hint) << c.face << " " << c.size;
}

TEST(ScanHints, TheMiniCubeSpotStaysOffTheFrameAndOnTheCanvas) {
    for (glm::ivec2 screen :
         {glm::ivec2{540, 960}, {360, 640}, {1280, 720}, {1920, 1080}, {540, 1200}}) {
        const platform::Rect canvas = platform::Canvas::rect_for(screen);
        // The frame as the scan screen places it: 880 square, centred 60 above the middle.
        const platform::Rect frame{canvas.center() + glm::vec2(-440, 60 - 440), {880, 880}};
        // The last argument is the height the spot has to stay above, which the check on its lower
        // edge repeats.
        const platform::Rect spot = ui::MiniCubeSpot(canvas, frame, 330);
        // Without a least height an empty spot would pass the overlap check below.
        EXPECT_GT(spot.size.y, 60) << screen.x;
        EXPECT_FALSE(Overlap(spot, frame)) << screen.x;
        EXPECT_GE(spot.min.x, 0) << screen.x;
        EXPECT_LE(spot.max().x, canvas.max().x) << screen.x;
        EXPECT_GE(spot.min.y, 330) << screen.x;
    }
}

TEST(ScanHints, InLandscapeTheMiniCubeFillsTheColumnBetweenTheBarAndTheHints) {
    // Given as lower left corner and size, so the column's middle is at x = 2253 + 580 = 2833.
    const platform::Rect column{{2253, 0}, {1160, 1920}};
    struct Case {
        // The expected sides are the smaller of the column's width and the free height, less 80:
        // min(1160, 1600) - 80 = 1080, then min(1160, 700) - 80 = 620. With only 20 left the
        // result would be negative and is held at 0.
        float barTop, hintsBottom, side;
    };
    // A tall room: as wide as the column allows; a short one: as high as it is; none left.
    for (Case c : {Case{300, 1900, 1080}, Case{300, 1000, 620}, Case{300, 320, 0}}) {
        const platform::Rect spot = ui::MiniCubeSpotInColumn(column, c.barTop, c.hintsBottom);
        EXPECT_FLOAT_EQ(spot.size.x, c.side) << c.hintsBottom;
        EXPECT_FLOAT_EQ(spot.size.y, c.side) << c.hintsBottom;
        EXPECT_FLOAT_EQ(spot.center().x, column.center().x) << c.hintsBottom;
        // A spot without size has no edges worth comparing; its size and its centred x are still
        // checked above.
        if (c.side == 0) continue;
        EXPECT_GE(spot.min.y, c.barTop) << c.hintsBottom;
        EXPECT_LE(spot.max().y, c.hintsBottom) << c.hintsBottom;
        // The left edge is enough: the spot is centred in the column, so the right edge keeps the
        // same distance.
        EXPECT_GE(spot.min.x, column.min.x) << c.hintsBottom;
    }
}

class ScanScreenHints : public e2e::AppTest {};

// Runs the whole app with a demo cube, since the cube's place on the screen depends on the scene's
// cameras and not just on the computed spot.
TEST_F(ScanScreenHints, TheCubeViewSitsBesideTheFrameAndTheHintCountsFaces) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    options.demoScramble = "R U";
    ui::AppHarness& app = Build(options);
    ASSERT_TRUE(app.Reach(app::ScreenId::Main, 3000));
    app::GameLauncher& launcher = app.launcher();
    platform::Node& main = *launcher.screens().ScreenNode(app::ScreenId::Main);
    // The cube view appears some steps after the screen does, and its node is dereferenced below,
    // so both are awaited first.
    ASSERT_TRUE(app.StepUntil(
        [&] { return launcher.faces().cubeView() && launcher.faces().CubeViewNode(); }, 2000));
    app.Step(5);
    const glm::ivec2 screen = app.runtime().input().screen_size();
    const platform::Rect frame = *platform::canvas_rect(*main.find("CameraFrame"), screen);
    platform::Node& view = *launcher.faces().CubeViewNode();
    for (auto* camera : app.runtime().scene().root().find_components<platform::SceneCamera>(true)) {
        // Only a camera that is active and draws meshes can show the cube; where another one would
        // project it says nothing about the picture.
        if (!camera->draws_meshes || !camera->node().active_in_scene()) continue;
        // The frame is in canvas units and the projection in screen pixels, so the point is
        // converted before the two are compared. It is the view's origin that is tested, not its
        // whole outline.
        const glm::vec2 at = platform::screen_to_canvas(
            glm::vec2(camera->world_to_screen_point(view.world_position(), screen)), screen);
        EXPECT_FALSE(frame.contains(at)) << at.x << " " << at.y;
    }
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves the rest open.
    EXPECT_EQ(ui::TextOf(main.find("Tip2"))->text.rfind("Face 1 of 6", 0), 0u)
        << ui::TextOf(main.find("Tip2"))->text;
}

TEST_F(ScanScreenHints, AScanThatFindsNoFaceSaysWhatToChangeInPlaceOfTheMainHint) {
    // Six pictures of an empty grey wall.
    const std::filesystem::path photos = dir / "photos";
    std::filesystem::create_directories(photos);
    // 480 rows by 640 columns of one even grey: no edge or colour that could pass for a sticker.
    const cv::Mat wall(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
    for (const char* face : {"U", "R", "F", "D", "L", "B"})
        ASSERT_TRUE(cv::imwrite((photos / (std::string(face) + ".png")).string(), wall));
    ui::AppHarnessOptions options;
    // The prefix selects pictures from a folder as the camera; they must be written before the app
    // is built with it.
    options.camera = "photos:" + photos.string();
    ui::AppHarness& app = Build(options);
    ASSERT_TRUE(app.Reach(app::ScreenId::Main, 3000));
    app::GameLauncher& launcher = app.launcher();
    platform::Text& hint =
        *ui::TextOf(launcher.screens().ScreenNode(app::ScreenId::Main)->find("Hint"));
    // The main hint has to be there first, or the change checked at the end would prove nothing.
    EXPECT_EQ(hint.text, launcher.LanguageText(app::TextId::kScanHoldFace));
    ASSERT_TRUE(app.StepUntil([&] { return launcher.scan().ScanProblemText().has_value(); }, 600));
    app.Step(2);
    // Read after the extra steps, so that it is compared with a hint the screen has had time to
    // update.
    const app::TextId problem = launcher.scan().ScanProblemText().value();
    // Which problem is reported is left open: any text in the table's rows from kFaceRead to
    // kReadingNotSteady will do, as long as the hint shows that same one.
    EXPECT_GE(app::RowOf(problem), app::RowOf(app::TextId::kFaceRead));
    EXPECT_LE(app::RowOf(problem), app::RowOf(app::TextId::kReadingNotSteady));
    EXPECT_EQ(hint.text, launcher.LanguageText(problem));
}

}  // namespace
