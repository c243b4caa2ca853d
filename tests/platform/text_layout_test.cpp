#include "platform/text_layout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Every glyph advances by its size / 2, so widths are easy to count.
float half(char32_t, float size) {
    return size / 2;
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(decode_utf8("a\xc3\xa9\xe9\xad\x94\xf0\x9f\x99\x82"), U"a\u00e9\u9b54\U0001F642");
    EXPECT_EQ(decode_utf8("\xff"), U"\uFFFD");
    EXPECT_EQ(decode_utf8("\xc3"), U"\uFFFD");                      // cut short
    EXPECT_EQ(decode_utf8("\xc0\xaf"), U"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(decode_utf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

TEST(TextLayout, WrapsAtSpacesOrAnywhereAndAligns) {
    const glm::vec4 white(1);
    // Size 10: five units a glyph; 40 units hold eight glyphs.
    TextBlock b = layout_text({{"aaa bbb ccc", {}, {}, ""}}, 10, white, 40, TextAlign::Left, half);
    ASSERT_EQ(b.glyphs.size(), 10u);  // the space at the break is dropped
    EXPECT_EQ(b.glyphs[4].codepoint, U'b');
    EXPECT_FLOAT_EQ(b.glyphs[4].pen.x, 20);
    EXPECT_EQ(b.glyphs[7].codepoint, U'c');
    EXPECT_FLOAT_EQ(b.glyphs[7].pen.x, 0);  // second line
    EXPECT_GT(b.glyphs[7].pen.y, b.glyphs[0].pen.y);

    b = layout_text({{"\u9b54\u65b9\u9b54\u65b9\u9b54", {}, {}, ""}}, 20, white, 30,
                    TextAlign::Right, half);
    ASSERT_EQ(b.glyphs.size(), 5u);          // 10 units each: lines of three and two
    EXPECT_FLOAT_EQ(b.glyphs[3].pen.x, 10);  // right aligned: 2 glyphs of 10 on the last line

    b = layout_text({{"ab\ncd", {}, {}, ""}, {"e", glm::vec4(1, 0, 0, 1), 30.f, ""}}, 10, white,
                    100, TextAlign::Center, half);
    ASSERT_EQ(b.glyphs.size(), 5u);
    EXPECT_FLOAT_EQ(b.glyphs[0].pen.x, 45);  // "ab" is 10 wide in 100
    EXPECT_EQ(b.glyphs[4].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.glyphs[4].size, 30);
    EXPECT_FLOAT_EQ(b.glyphs[2].pen.x, (100 - 25) / 2.0f);  // "cd" + big "e" = 5 + 5 + 15
}

}  // namespace
}  // namespace platform
