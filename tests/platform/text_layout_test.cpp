#include "platform/text_layout.h"

#include <string>
#include <utility>
#include <vector>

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

// The lines of a block as text, glyphs grouped by their baseline.
std::vector<std::u32string> lines_of(const TextBlock& b) {
    std::vector<std::u32string> lines;
    float y = -1;
    for (const PlacedGlyph& g : b.glyphs) {
        if (lines.empty() || g.pen.y != y) lines.emplace_back();
        y = g.pen.y;
        lines.back() += g.codepoint;
    }
    return lines;
}

TEST(TextLayout, NeverLeavesClosingPunctuationAloneOrOpeningAtTheEnd) {
    // Size 20: ten units a glyph; the width holds `fits` glyphs.
    struct Case {
        const char* text;
        int fits;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        // The closing bracket takes the last character with it.
        {"\u91cd\u65b0\u5f00\u59cb\uff08\u5168\u90e8\u6e05\u9664\uff09",
         9,
         {U"\u91cd\u65b0\u5f00\u59cb\uff08\u5168\u90e8\u6e05", U"\u9664\uff09"}},
        {"\u6700\u521d\u304b\u3089\uff08\u3059\u3079\u3066\u6d88\u53bb\uff09",
         10,
         {U"\u6700\u521d\u304b\u3089\uff08\u3059\u3079\u3066\u6d88", U"\u53bb\uff09"}},
        // An opening bracket goes to the next line with what it opens.
        {"\u91cd\u65b0\u5f00\u59cb\uff08\u5168\u90e8",
         5,
         {U"\u91cd\u65b0\u5f00\u59cb", U"\uff08\u5168\u90e8"}},
        // A full stop and a small kana stay on the line before.
        {"\u89e3\u304d\u307e\u3059\u3002", 4, {U"\u89e3\u304d\u307e", U"\u3059\u3002"}},
        {"\u30b9\u30c6\u30c3\u30ab\u30fc", 2, {U"\u30b9", U"\u30c6\u30c3", U"\u30ab\u30fc"}},
        // Latin words break at spaces only, a word longer than the line anywhere.
        {"Neu beginnen (alles l\u00f6schen)", 16, {U"Neu beginnen", U"(alles l\u00f6schen)"}},
        {"abcdefgh", 5, {U"abcde", U"fgh"}},
        // Chinese beside Latin text breaks between the scripts.
        {"\u6309 Esc \u8fd4\u56de", 6, {U"\u6309 Esc", U"\u8fd4\u56de"}},
    };
    for (const Case& c : cases) {
        const TextBlock b = layout_text({{c.text, {}, {}, ""}}, 20, glm::vec4(1),
                                        10.0f * static_cast<float>(c.fits), TextAlign::Left, half);
        EXPECT_EQ(lines_of(b), c.lines) << c.text;
    }
}

TEST(TextLayout, FittedTextShrinksUntilNoWordIsBrokenInside) {
    // Size 10: five units a glyph; 30 units hold six.
    struct Case {
        const char* text;
        float size;  // of the glyphs as laid out
        size_t lines;
    };
    const Case cases[] = {
        {"abcdefgh", 7, 1},           // eight glyphs fit at 0.7 of the size
        {"ab cdefghi", 8, 2},         // its longest word fits at 0.8
        {"abc def", 10, 2},           // words that fit are wrapped, not shrunk
        {"abcdefghijklmnopq", 6, 2},  // no smaller than 0.6: broken there
        {"\u9b54\u65b9\u9b54\u65b9\u9b54\u65b9\u9b54", 10, 2},  // Chinese breaks anywhere
    };
    for (const Case& c : cases) {
        const TextBlock b =
            layout_text_fitted({{c.text, {}, {}, ""}}, 10, glm::vec4(1), 30, TextAlign::Left, half);
        ASSERT_FALSE(b.glyphs.empty()) << c.text;
        EXPECT_NEAR(b.glyphs[0].size, c.size, 1e-4f) << c.text;
        EXPECT_EQ(lines_of(b).size(), c.lines) << c.text;
        EXPECT_EQ(b.split_word, c.size == 6) << c.text;
    }
}

TEST(TextLayout, UnwrapsHardWrappedParagraphs) {
    const std::pair<const char*, const char*> cases[] = {
        {"MIT\n\nPermission is\ngranted,\nfree.\n\nTHE SOFTWARE\nIS PROVIDED\n",
         "MIT\n\nPermission is granted, free.\n\nTHE SOFTWARE IS PROVIDED"},
        {"\r\n  a  \r\n\r\n\r\n\n b\r\n", "a\n\nb"},
        {"one line", "one line"},
        {"", ""},
        {"\n\n", ""},
    };
    for (const auto& [text, unwrapped] : cases) EXPECT_EQ(unwrap_paragraphs(text), unwrapped);
}

}  // namespace
}  // namespace platform
