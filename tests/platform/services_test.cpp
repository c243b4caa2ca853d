/*
 * Checks the desktop services and the debug console through what callers and the log can observe.
 * Services takes its clipboard and sound player as replaceable callbacks, and the tests run it
 * both without and with them. Log captures nest, so the console can be watched from outside.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "platform/debug_console.h"

namespace platform {
namespace {

TEST(Services, OnlyPlainHttpsAddressesReachTheBrowser) {
    EXPECT_TRUE(is_safe_url("https://example.org/privacy?lang=en#top"));
    const std::string bad[] = {
        "http://example.org",    "https://",    "file:///etc/passwd", "https://a b",
        "https://x\"; rm -rf ~", "https://x\n", "https://\xc3\xa9",   "javascript:alert(1)",
        std::string(3000, 'a')};
    for (const std::string& u : bad) EXPECT_FALSE(is_safe_url(u)) << u;
    base::LogCapture log;
    Services s;
    EXPECT_FALSE(s.open_url("--help"));
    EXPECT_TRUE(log.contains("services: refusing to open address \"--help\""));
}

TEST(Services, DesktopStandInsAnswer) {
    Services s;
    int request = -1, launch = -1;
    // The callback has run by the time the call returns, so the result can be read at once.
    s.request_review_flow([&](int e) { request = e; });
    s.launch_review_flow([&](int e) { launch = e; });
    EXPECT_EQ(request, Services::kReviewUnavailable);
    EXPECT_EQ(launch, Services::kReviewUnavailable);
    EXPECT_FALSE(s.share_text("share to: ", "hello"));
    std::string copied;
    s.clipboard = [&](const std::string& t) { return copied = t, true; };
    EXPECT_TRUE(s.share_text("share to: ", "hello"));
    // Only the text is copied; the prompt in the first argument stays out of the clipboard.
    EXPECT_EQ(copied, "hello");
    std::vector<Sound> played;
    s.play_sound(Sound::Click);  // no player: nothing
    s.sound_player = [&](Sound x) { played.push_back(x); };
    s.play_sound(Sound::Error);
    EXPECT_EQ(played, (std::vector<Sound>{Sound::Error}));
}

TEST(DebugConsole, KeepsTheLatestLinesAndPassesThemOn) {
    base::LogCapture outer;
    {
        DebugConsole console;
        for (int i = 0; i < 250; ++i) base::log_info("line " + std::to_string(i));
        const auto lines = console.lines();
        ASSERT_EQ(lines.size(), DebugConsole::kMaxLines);
        EXPECT_EQ(lines.back(), "info: line 249");
        EXPECT_EQ(lines.front(), "info: line 50");
    }
    EXPECT_TRUE(outer.contains("line 249"));
    // With the console destroyed, logging must go to the outer capture again.
    base::log_info("after");
    EXPECT_TRUE(outer.contains("after"));
}

}  // namespace
}  // namespace platform
