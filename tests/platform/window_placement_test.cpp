/*
 * Checks that a window's size and position survive a trip through the settings file, and that a
 * running Runtime stores the latest placement only after changes have stopped. Both tests use a
 * settings.json in a temporary directory that the fixture makes and removes.
 */
#include "platform/window_placement.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

class WindowPlacementTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("cubewise_place_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(WindowPlacementTest, StoredPlacementsRoundTripAndBadSizesAreRefused) {
    SettingsStore s(dir / "settings.json");
    EXPECT_FALSE(load_window_placement(s));
    EXPECT_TRUE(save_window_placement(s, {{1280, 720}, glm::ivec2(-20, 40)}));
    // A second store on the same file shows that the values reached the disk and not just the
    // first store's memory.
    SettingsStore again(dir / "settings.json");
    auto p = load_window_placement(again);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size, glm::ivec2(1280, 720));
    EXPECT_EQ(p->position, glm::ivec2(-20, 40));
    EXPECT_FALSE(save_window_placement(s, {{10, 720}, {}}));
    // One value out of range is enough to refuse the whole placement, though the height and
    // position are still good.
    s.set_int("window.width", 99999);  // damaged by hand
    EXPECT_FALSE(load_window_placement(s));
}

TEST_F(WindowPlacementTest, TheRuntimeKeepsTheLastPlacementOnceItHasSettled) {
    RuntimeOptions o;
    o.clock = std::make_unique<FixedClock>();
    o.settings_file = dir / "settings.json";
    // The options have to be moved, since they own the clock through a unique_ptr.
    Runtime rt(std::move(o));
    remember_window_placement(rt, {{540, 960}, glm::ivec2(0, 0)});
    rt.input().set_screen_size(800, 600);
    rt.step();
    rt.input().set_screen_size(1200, 800);
    rt.input().window_moved({50, 60});
    rt.step();
    EXPECT_FALSE(rt.settings().has_key("window.width"));  // still moving
    rt.run(30);                                           // a second of frames
    auto p = load_window_placement(rt.settings());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size, glm::ivec2(1200, 800));
    EXPECT_EQ(p->position, glm::ivec2(50, 60));
}

}  // namespace
}  // namespace platform
