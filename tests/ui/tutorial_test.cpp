// The help screen's tutorial cubes on their own: each plays its script on a cube view of the
// app's and, after one loop, shows what the sticker model shows after the same scramble and
// moves; its picture changes while it plays, shows each sticker's colour where the sticker
// is, and a time past the loop starts it over.
#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "cube/rubiks_cube.h"
#include "platform/mesh.h"
#include "platform/scene_camera.h"
#include "ui/tutorial_cube.h"
#include "ui/tutorial_raster.h"
#include "view/cube_geometry.h"
#include "view/cube_template.h"
#include "view/materials.h"
#include "view/sticker_tile.h"

namespace {

std::string Solved(int n) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<size_t>(n * n), c);
    return s;
}

// The colour letters the view shows in the model's sticker order (sides U, L, F, R, B, D),
// read from where each sticker is and which way it faces in the view's root frame; 'A' for
// a sticker without colour, '?' where none shows, '*' where two do.
std::string Shown(const platform::Node& view, int n) {
    const int s = n * n;
    std::string out(static_cast<size_t>(6 * s), '?');
    const float spacing = view::kCubeViewSize / static_cast<float>(n);
    const glm::quat rootInverse = glm::inverse(view.world_rotation());
    auto& root = const_cast<platform::Node&>(view);
    for (view::StickerTile* tile : root.find_components<view::StickerTile>(true)) {
        platform::Node& sticker = tile->node();
        const glm::vec3 normal = rootInverse * (sticker.parent()->world_rotation() * tile->normal);
        const glm::vec3 onFace = view.inverse_transform_point(sticker.world_position()) / spacing;
        const glm::vec3 centre =
            onFace - normal * glm::dot(onFace, normal) + normal * (static_cast<float>(n) * 0.5f);
        const auto at = view::sticker_at(n, normal, centre);
        if (!at) continue;
        const size_t k =
            static_cast<size_t>(static_cast<int>(at->side) * s + at->row * n + at->col);
        const auto letter = view::StickerMaterials::Default().LetterOf(
            sticker.get_component<platform::MeshRenderer>()->material.get());
        out[k] = out[k] == '?' ? (letter.empty() ? 'A' : letter[0]) : '*';
    }
    return out;
}

struct Case {
    const char* name;
    ui::TutorialScript (*script)();
};
const Case kCases[] = {
    {"Scan", ui::ScanTutorial}, {"Manual", ui::ManualTutorial}, {"Solution", ui::SolutionTutorial}};

class Tutorial : public ::testing::TestWithParam<Case> {};

TEST_P(Tutorial, OneLoopEndsAsTheModelAfterItsScrambleAndMovesAndThenStartsOver) {
    ui::TutorialCube tutorial(GetParam().script());
    const ui::TutorialScript& script = tutorial.script();
    const int n = script.order;
    cube::RubiksCube model(Solved(n), "URFDLB");
    for (const std::string& m : script.scramble) model.rotate(m);
    const std::string start = Shown(tutorial.view(), n);
    if (script.blank)
        EXPECT_EQ(start, std::string(static_cast<size_t>(6 * n * n), 'A'));
    else
        EXPECT_EQ(start, model.state.substr(1));
    for (const std::string& m : ui::ScriptMoves(script)) model.rotate(m);
    // Under way, each move is the one the tutorial names (its picture's label).
    for (const ui::TutorialBeat& beat : script.beats)
        if (beat.kind == ui::TutorialBeat::Kind::Move) {
            tutorial.SeekTo(beat.at + 0.1f);
            EXPECT_EQ(tutorial.move(), beat.move);
        }

    // The pause at the end changes nothing, so the picture needs no drawing.
    tutorial.SeekTo(script.length - 1.0f);
    EXPECT_TRUE(tutorial.Finished());
    const auto changes = tutorial.changes();
    tutorial.SeekTo(script.length - 0.01f);
    EXPECT_EQ(tutorial.changes(), changes);
    EXPECT_EQ(Shown(tutorial.view(), n), model.state.substr(1));
    // Past the loop's end: the cube as it started, a little way in.
    tutorial.SeekTo(script.length + 0.05f);
    EXPECT_FALSE(tutorial.Finished());
    EXPECT_NEAR(tutorial.time(), 0.05f, 1e-3f);
    EXPECT_EQ(Shown(tutorial.view(), n), start);
}

TEST_P(Tutorial, ThePictureMovesWhileItPlaysAndShowsEachStickerWhereItIs) {
    ui::TutorialCube tutorial(GetParam().script());
    const glm::ivec2 size{240, 240};
    const float length = tutorial.script().length;
    std::set<std::string> shownSets;
    for (float t = 0; t < length; t += 0.25f) {
        tutorial.SeekTo(t);
        tutorial.Draw(size, false);
        const cv::Mat& picture = tutorial.picture()->rgba;
        ASSERT_EQ(picture.cols, size.x);
        ASSERT_EQ(picture.rows, size.y);
        std::string letters;
        for (const ui::StickerSpot& spot : tutorial.VisibleStickers(size)) letters += spot.letter;
        shownSets.insert(letters);

        // Where a coloured sticker faces the viewer, the picture has its colour: of the six
        // sticker colours, its own points the same way in colour space.
        for (const ui::StickerSpot& spot : tutorial.VisibleStickers(size)) {
            if (spot.letter.empty()) continue;
            const int x = static_cast<int>(spot.at.x), y = static_cast<int>(spot.at.y);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < size.x && y < size.y) << t;
            const cv::Vec4b px = picture.at<cv::Vec4b>(y, x);
            const glm::vec3 seen = glm::normalize(glm::vec3(px[0], px[1], px[2]) + 1e-3f);
            std::string best;
            float bestDot = -1;
            for (const char* l : {"U", "R", "F", "D", "L", "B"}) {
                const glm::vec3 c = glm::normalize(
                    glm::vec3(view::StickerMaterials::Default().ForLetter(l)->color) + 1e-3f);
                if (glm::dot(c, seen) > bestDot) bestDot = glm::dot(c, seen), best = l;
            }
            EXPECT_EQ(best, spot.letter)
                << GetParam().name << " at " << t << "s, pixel " << x << "," << y;
        }
        // CUBEWISE_TUTORIAL_PNG=<folder> keeps the pictures for a look.
        if (const char* dir = std::getenv("CUBEWISE_TUTORIAL_PNG"); dir && t == 2.0f) {
            cv::Mat bgr;
            cv::cvtColor(picture, bgr, cv::COLOR_RGBA2BGR);
            cv::flip(bgr, bgr, 0);
            cv::imwrite(std::string(dir) + "/" + GetParam().name + ".png", bgr);
        }
    }
    EXPECT_GE(shownSets.size(), 4u) << GetParam().name;
    // Every beat changes the picture: from just before it to when its turn is over.
    tutorial.SeekTo(0);
    for (const ui::TutorialBeat& beat : tutorial.script().beats) {
        tutorial.SeekTo(beat.at - 0.02f);
        tutorial.Draw(size, false);
        const cv::Mat before = tutorial.picture()->rgba.clone();
        const bool turns = beat.kind != ui::TutorialBeat::Kind::Paint;
        tutorial.SeekTo(beat.at + (turns ? tutorial.script().turnTime + 0.05f : 0.02f));
        tutorial.Draw(size, false);
        EXPECT_GT(cv::norm(before, tutorial.picture()->rgba, cv::NORM_L1), 255.0 * 100)
            << GetParam().name << " beat at " << beat.at << "s";
    }
}

TEST_P(Tutorial, TheColourBlindLettersGoOnThePicture) {
    ui::TutorialCube tutorial(GetParam().script());
    tutorial.SeekTo(tutorial.script().length - 0.01f);
    tutorial.Draw({200, 200}, false);
    const cv::Mat plain = tutorial.picture()->rgba.clone();
    const auto version = tutorial.picture()->version;
    tutorial.Draw({200, 200}, true);
    EXPECT_GT(tutorial.picture()->version, version);
    EXPECT_GT(cv::norm(plain, tutorial.picture()->rgba, cv::NORM_L1), 255.0 * 200);
    // CUBEWISE_TUTORIAL_PNG=<folder> keeps the pictures for a look.
    if (const char* dir = std::getenv("CUBEWISE_TUTORIAL_PNG")) {
        cv::Mat bgr;
        cv::cvtColor(tutorial.picture()->rgba, bgr, cv::COLOR_RGBA2BGR);
        cv::flip(bgr, bgr, 0);
        cv::imwrite(std::string(dir) + "/" + GetParam().name + "_letters.png", bgr);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Tutorial, ::testing::ValuesIn(kCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(TutorialCube, ASizeOutsideTheRangeOrAnOddTimeIsKeptInBounds) {
    ui::TutorialCube tutorial(ui::SolutionTutorial());
    tutorial.Draw({0, -5}, false);
    EXPECT_EQ(tutorial.picture()->rgba.cols, 1);
    tutorial.Draw({5000, 10}, false);
    EXPECT_EQ(tutorial.picture()->rgba.cols, 1024);
    tutorial.SeekTo(std::nanf(""));
    EXPECT_EQ(tutorial.time(), 0);
    tutorial.SeekTo(-0.5f);  // half a second before the loop's end
    EXPECT_NEAR(tutorial.time(), tutorial.script().length - 0.5f, 1e-3f);
}

}  // namespace

namespace {

// The rasteriser on its own: a cube view in front of a camera drawn with one, two and three
// samples per pixel gives the same picture but for its edges, the background around it.
TEST(TutorialRaster, SamplesPerPixelChangeOnlyTheEdges) {
    std::unique_ptr<platform::Node> view = view::MakeCubeView(3);
    view->set_local_position({0, 0, 10});
    platform::Node camera("Camera");
    camera.add_component<platform::SceneCamera>().field_of_view = 30;
    ui::RasterOptions options;
    options.background = {0, 0, 1, 1};
    cv::Mat pictures[3];
    for (int s = 1; s <= 3; ++s) {
        options.supersample = s;
        ui::RasterMeshes(*view, camera, {90, 60}, options, pictures[s - 1]);
        ASSERT_EQ(pictures[s - 1].size(), cv::Size(90, 60));
        EXPECT_EQ(pictures[s - 1].at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 255, 255)) << s;
    }
    for (int s = 1; s < 3; ++s) {
        cv::Mat diff;
        cv::absdiff(pictures[0], pictures[s], diff);
        cv::Mat grey;
        cv::cvtColor(diff, grey, cv::COLOR_RGBA2GRAY);
        // Edge pixels differ; most of the picture does not.
        EXPECT_LT(cv::countNonZero(grey > 40), 90 * 60 / 10) << s + 1;
    }
    // The cube is drawn: the middle is not the background.
    EXPECT_NE(pictures[1].at<cv::Vec4b>(30, 45), cv::Vec4b(0, 0, 255, 255));
    // Hidden nodes are left out.
    view->set_active(false);
    ui::RasterMeshes(*view, camera, {90, 60}, options, pictures[0]);
    EXPECT_EQ(pictures[0].at<cv::Vec4b>(30, 45), cv::Vec4b(0, 0, 255, 255));
}

}  // namespace
