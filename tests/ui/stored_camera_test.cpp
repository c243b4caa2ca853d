/*
 * Fills a temporary folder with made-up device files, then checks which camera options are found
 * there and how repeated choices step through them, wrap round and persist in the settings file.
 */
#include "ui/stored_camera.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(CameraChoice, DevicesFoundInOrderAndTheChoiceGoesRound) {
    const fs::path dir = fs::temp_directory_path() / "cubewise_camera_choice";
    fs::remove_all(dir);
    fs::create_directories(dir / "devices");
    // Only "video" plus a number counts, and video10 must come after video2, which sorting by text
    // would reverse.
    for (const char* name : {"video10", "video2", "video0", "videox", "audio0", "video"})
        std::ofstream(dir / "devices" / name).put('x');
    const std::vector<std::string> options = ui::CameraOptions(dir / "devices");
    const std::string d = (dir / "devices").string() + "/";
    EXPECT_EQ(options,
              (std::vector<std::string>{"", "demo", d + "video0", d + "video2", d + "video10"}));
    EXPECT_EQ(ui::CameraOptions(dir / "none"), (std::vector<std::string>{"", "demo"}));

    platform::SettingsStore settings(dir / "settings.json");
    EXPECT_EQ(ui::StoredCamera(settings, options), "");
    EXPECT_EQ(ui::ChooseNextCamera(settings, options), "demo");
    EXPECT_EQ(ui::ChooseNextCamera(settings, options), d + "video0");
    // A second store reads the file afresh, so the choice must already be on disk.
    EXPECT_EQ(platform::SettingsStore(dir / "settings.json").get_string(ui::kCameraKey),
              d + "video0");
    // A stored device that is gone is passed over.
    EXPECT_EQ(ui::StoredCamera(settings, {"", "demo"}), "");
    // The lookup above left video0 stored, so the round goes on from it.
    EXPECT_EQ(ui::ChooseNextCamera(settings, options), d + "video2");
    EXPECT_EQ(ui::ChooseNextCamera(settings, options), d + "video10");
    EXPECT_EQ(ui::ChooseNextCamera(settings, options), "");
    // Wrapping to the first option removes the key.
    EXPECT_FALSE(settings.has_key(ui::kCameraKey));
    fs::remove_all(dir);
}

}  // namespace
