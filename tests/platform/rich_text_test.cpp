/*
 * Checks how marked-up text is split into runs of equal style, colour and size, and how colour
 * values are read. parse_rich_text returns the runs, plain_text only their characters, and
 * parse_color is tested on its own as well. A tag that cannot be understood is kept as text rather
 * than dropped.
 */
#include "platform/rich_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RichText, TagsOfTheScreens) {
    // Nested tags combine into one run; no empty runs appear between adjacent tags.
    auto runs = parse_rich_text("<style=\"Link\"><color=\"white\">Scan</color></style>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Scan");
    EXPECT_EQ(runs[0].style, "Link");
    EXPECT_EQ(runs[0].color, glm::vec4(1, 1, 1, 1));

    runs = parse_rich_text("a<color=#636363>b</color>c");
    ASSERT_EQ(runs.size(), 3u);
    // Colour is optional per run, so unset stays distinct from an explicit white.
    EXPECT_FALSE(runs[0].color);
    EXPECT_NEAR(runs[1].color->r, 0x63 / 255.0f, 1e-6);
    EXPECT_EQ(runs[2].text, "c");

    runs = parse_rich_text("<size=72><color=red>5</color></size>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size, 72.0f);
    EXPECT_EQ(runs[0].color, glm::vec4(1, 0, 0, 1));
}

TEST(RichText, AnythingNotUnderstoodStaysAsText) {
    const char* literal[] = {"1 < 2 > 0",  "<b>bold</b>", "<color=nope>x",
                             "<size=-3>x", "</color>x",   "<color=#12345>x",
                             "a<",         "<>",          "<size=50%>x"};
    // Comparing with the input itself proves that not one character is lost.
    for (const char* t : literal) EXPECT_EQ(plain_text(t), t) << t;
    // Unclosed tags run to the end; closing tags without an opener stay.
    EXPECT_EQ(plain_text("<color=red>open"), "open");
    EXPECT_EQ(plain_text("x</size>"), "x</size>");
}

TEST(RichText, Colors) {
    // Short hex digits are doubled, so f becomes ff, or 255. With eight digits the last pair is
    // alpha: 80 is 128 of 255.
    EXPECT_EQ(parse_color("#fff"), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(parse_color("#00000080")->a, 128 / 255.0f);
    EXPECT_EQ(parse_color("'black'"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(parse_color("WHITE"), glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(parse_color("#ggg"));
    EXPECT_FALSE(parse_color(""));
}

}  // namespace
}  // namespace platform
