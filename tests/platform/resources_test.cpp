/*
 * Checks file lookup and sprite loading against a small resource folder written to disk for each
 * test. Resources is given the folder and resolves names relative to it, with or without an
 * extension. Sprites come back as shared RGBA images that are cached by name, and failed loads are
 * remembered so that they are logged once.
 */
#include "platform/resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "base/log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and remove_all
        // clears what an aborted run may have left.
        dir_ = fs::temp_directory_path() / ("cubewise_res_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "GenData");
        fs::create_directories(dir_ / "Atlas/All");
        std::ofstream(dir_ / "GenData/l10n_tblanguage.json") << "[]";
        std::ofstream(dir_ / "plain") << "exact";
        std::ofstream(dir_ / "plain.txt") << "with extension";
        std::ofstream(dir_ / "Atlas/All/broken.png") << "not a png";
        cv::Mat bgr(2, 3, CV_8UC3, cv::Scalar(255, 0, 0));  // blue in BGR
        cv::imwrite((dir_ / "Atlas/All/img_nexton.png").string(), bgr);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ResourcesTest, LooksUpByNameWithOrWithoutExtension) {
    Resources r(dir_);
    EXPECT_EQ(r.text("GenData/l10n_tblanguage").value(), "[]");
    // Both plain and plain.txt exist, so the exact name must win over one with an added extension.
    EXPECT_EQ(r.text("plain").value(), "exact");
    EXPECT_FALSE(r.text("missing"));
    // Absolute paths, paths that climb out of the folder and an empty name are turned down.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "GenData/../../x", ""})
        EXPECT_FALSE(r.locate(bad)) << bad;
}

TEST_F(ResourcesTest, SpritesDecodeToRgbaAndFailuresAreLoggedOnce) {
    Resources r(dir_);
    auto s = r.sprite("Atlas/All/img_nexton");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 3);
    EXPECT_EQ(s->height(), 2);
    EXPECT_EQ(s->rgba.type(), CV_8UC4);
    // The file holds blue as BGR (255, 0, 0); the sprite must have red and blue swapped and an
    // opaque alpha added.
    EXPECT_EQ(s->rgba.at<cv::Vec4b>(0, 0), cv::Vec4b(0, 0, 255, 255));
    EXPECT_EQ(r.sprite("Atlas/All/img_nexton").get(), s.get());  // cached

    base::LogCapture log;
    EXPECT_FALSE(r.sprite("Atlas/All/broken"));
    EXPECT_FALSE(r.sprite("Atlas/All/broken"));
    EXPECT_FALSE(r.sprite("Atlas/All/none"));
    // Three failed lookups give two errors, because the second request for the broken image stays
    // silent.
    EXPECT_EQ(log.texts(base::LogLevel::Error).size(), 2u);

    r.add_sprite("white", cv::Mat(4, 4, CV_8UC4, cv::Scalar::all(255)));
    EXPECT_EQ(r.sprite("white")->width(), 4);
    EXPECT_THROW(r.add_sprite("bad", cv::Mat(2, 2, CV_32FC1)), std::invalid_argument);
}

}  // namespace
}  // namespace platform
