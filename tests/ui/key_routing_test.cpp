// Keys go to the top screen only: the error screen over the manual screen keeps Esc, Enter
// and Shift+Enter from the screen it covers, and the end-of-solution message passes the
// playback's keys on.
#include "playback_fixture.h"
#include "ui/panel_end_message.h"

namespace {

// Key leaks are judged by the usage lines in the log as well as by which screens are up, so a
// covered screen that acts without changing anything visible still fails the test.
class KeyRouting : public e2e::EnglishAppTest {
  protected:
    // Sends the press alone, then runs 30 frames so that a screen change it sets off has happened
    // before the caller looks.
    void Key(platform::Key key, platform::KeyMods mods = {}) {
        harness->runtime().input().key_down(key, mods);
        harness->Step(30);
    }
    // Counts log lines, not occurrences: a line holding the text twice adds one.
    int Count(const std::string& usage) {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text.find(usage) != std::string::npos;
        return n;
    }
    bool Shown(app::ScreenId id) {
        return harness->launcher().screens().ScreenNode(id)->active_in_scene();
    }
};

TEST_F(KeyRouting, KeysOnTheErrorScreenDoNotReachTheScreenItCovers) {
    ui::AppHarnessOptions options;
    options.camera = "demo";
    ui::AppHarness& app = Build(options);
    ASSERT_TRUE(app.Reach(app::ScreenId::ErrorPro, 3000));
    ASSERT_TRUE(Shown(app::ScreenId::Manual));
    // Reaching the error screen may itself log solve requests, so the check below compares with
    // this number instead of zero.
    const int requests = Count("solve_request PanelManual");
    struct Case {
        platform::Key key;
        platform::KeyMods mods;
        const char* what;
    };
    // The cases share one run, so each key needs the one before it to have left both screens up.
    for (Case c : {Case{platform::Key::Escape, {}, "Esc"}, Case{platform::Key::Enter, {}, "Enter"},
                   Case{platform::Key::Enter, {false, true, false}, "Shift+Enter"}}) {
        Key(c.key, c.mods);
        EXPECT_TRUE(Shown(app::ScreenId::ErrorPro)) << c.what;
        EXPECT_TRUE(Shown(app::ScreenId::Manual)) << c.what;
        EXPECT_FALSE(Shown(app::ScreenId::Main)) << c.what << " went back from the manual screen";
    }
    EXPECT_EQ(Count("manual_back"), 0);
    EXPECT_EQ(Count("solve_request PanelManual"), requests)
        << "solved again through the covered screen";
}

TEST_F(Playback, TheEndMessagePassesThePlaybackKeysOn) {
    Open({"R", "U"});
    // Two moves make step 2 the end, so Left must arrive at step 1.
    panel->JumpTo(2);
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            return harness->launcher()
                .screens()
                .ScreenNode(app::ScreenId::Error)
                ->active_in_scene();
        },
        300));
    harness->runtime().input().key_down(platform::Key::Left);
    ASSERT_TRUE(harness->StepUntil([&] { return panel->stepIndex == 1; }, 100));
}

}  // namespace
