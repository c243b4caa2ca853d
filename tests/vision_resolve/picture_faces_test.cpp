// Six rendered face pictures read into faces and resolved; pictures that cannot be read.
#include "vision/resolve/picture_faces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/synthetic/lit_stickers.h"
#include "vision/synthetic/face_renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace vision::resolve;

// Renders the faces of a random cube to PNG files, reads them back through read_face_pictures and
// checks either the cube that resolve_faces returns or the errors that name a bad picture. The
// letters from random_cube are both the source of the pictures and the expected answer. write_cube
// returns its paths in URFDLB order, which must be kept because a picture's place in the array
// says which face it is. The pictures live in a directory made before each test and removed after
// it.
class PictureFacesTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not overwrite each other's U.png.
        dir = fs::temp_directory_path() /
              ("resolve_pictures_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes face f of `letters` (a solve input of order n) as <dir>/<name>.png.
    std::string write_face(const std::string& letters, int n, int f, const std::string& name,
                           double cast_blue = 1.0) {
        vision::synth::FaceScene scene;
        scene.pose = {8, -6, 4, 0.7, 0.5, 0.5};
        scene.look.light_gradient = 0.25;
        scene.look.light_direction = 30;
        scene.look.blur_sigma = 0.6;
        scene.look.noise_sigma = 4;
        scene.look.clutter = true;
        scene.look.seed = 4 + f;
        // Faces lie one after another in the letters: for n = 3 and f = 2 this takes letters 18 to
        // 26, the F face.
        const cv::Mat rgba = vision::synth::render_face(letters.substr(f * n * n, n * n), n, scene);
        cv::Mat bgr;
        cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
        std::vector<cv::Mat> channels;
        cv::split(bgr, channels);
        // After the conversion to BGR, channel 0 is blue; a factor of 0.4 turns a blue of 200 into
        // 80, and 1.0 leaves the picture as rendered.
        channels[0].convertTo(channels[0], -1, cast_blue);
        cv::merge(channels, bgr);
        const std::string path = (dir / (name + ".png")).string();
        cv::imwrite(path, bgr);
        return path;
    }

    std::array<std::string, 6> write_cube(const std::string& letters, int n,
                                          double cast_blue = 1.0) {
        std::array<std::string, 6> paths;
        for (int f = 0; f < 6; ++f)
            paths[f] = write_face(letters, n, f, std::string(1, "URFDLB"[f]), cast_blue);
        return paths;
    }
};

TEST_F(PictureFacesTest, SixPicturesGiveTheCube) {
    for (int n : {2, 3, 4}) {
        // Cubes whose faces the grid finder reads in these scenes; its own tests cover the rest.
        std::mt19937 rng(4);
        // The generator starts afresh for each order, so adding or dropping an order does not
        // change the cubes of the others.
        const std::string truth = synth::random_cube(n, rng);
        const auto read = read_face_pictures(write_cube(truth, n));
        ASSERT_TRUE(read.error.empty()) << read.error;
        EXPECT_EQ(read.size, n);
        for (int f = 0; f < 6; ++f) EXPECT_EQ(read.faces[f].faceName, kInputFaceOrder[f]);
        EXPECT_EQ(resolve_faces(read.faces).resolved, truth) << "order " << n;
    }
}

TEST_F(PictureFacesTest, AWarmCastIsResolved) {
    std::mt19937 rng(7);
    const std::string truth = synth::random_cube(3, rng);
    const auto read = read_face_pictures(write_cube(truth, 3, 0.4));
    ASSERT_TRUE(read.error.empty()) << read.error;
    const auto r = resolve_faces(read.faces);
    // Guards the test itself: with a cast too weak to cause a misreading, the checks below would
    // pass without the resolver correcting anything.
    EXPECT_NE(r.reading, truth) << "the cast should mislead the per-sticker reading";
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.resolved, truth);
}

TEST_F(PictureFacesTest, UnreadablePicturesAreNamed) {
    std::mt19937 rng(3);
    const std::string truth = synth::random_cube(3, rng);
    auto paths = write_cube(truth, 3);
    const std::string two = synth::random_cube(2, rng);

    std::ofstream(dir / "text.png") << "not a picture";
    cv::imwrite((dir / "blank.png").string(), cv::Mat(240, 320, CV_8UC3, cv::Scalar(90, 90, 90)));
    // Each case replaces one picture of a good 3x3 cube. The last puts a readable 2x2 face in R's
    // place, saved as "small" so that the good U.png stays intact.
    const struct {
        int face;
        std::string path;
        const char* expected;
    } cases[] = {
        {0, (dir / "missing.png").string(), "face U ("},
        {1, (dir / "text.png").string(), "face R ("},
        {0, (dir / "blank.png").string(), "face U ("},
        {1, write_face(two, 2, 0, "small"), "face R ("},
    };
    // Matched to the cases by index, so both lists must keep the same order.
    const char* reasons[] = {"cannot be read", "cannot be read", "No stickers seen",
                             "read as 2x2, the others as 3x3"};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        auto spoiled = paths;
        spoiled[c.face] = c.path;
        const auto read = read_face_pictures(spoiled);
        EXPECT_NE(read.error.find(std::string(c.expected) + c.path + "): "), std::string::npos)
            << read.error;
        EXPECT_NE(read.error.find(reasons[k]), std::string::npos) << read.error;
        ASSERT_EQ(read.failures.size(), 1u) << read.error;
        EXPECT_FALSE(read.failures[0].detail.empty());
        // One bad picture leaves the size at 0, even though the other five agree on 3.
        EXPECT_EQ(read.size, 0);
    }
    // Every failing face is named, not only the first.
    auto spoiled = paths;
    // Places 2 and 5 are F and B, and the failures are expected in that order.
    spoiled[2] = (dir / "missing.png").string();
    spoiled[5] = (dir / "blank.png").string();
    const auto read = read_face_pictures(spoiled);
    ASSERT_EQ(read.failures.size(), 2u) << read.error;
    EXPECT_EQ(read.failures[0].face, "F");
    EXPECT_EQ(read.failures[1].face, "B");
}

}  // namespace
