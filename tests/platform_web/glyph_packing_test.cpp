#include "platform/web/glyph_packing.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(AtlasPacker, RowsLeftToRightThenFullThenAfresh) {
    AtlasPacker p(32);
    EXPECT_EQ(p.place(10, 5), glm::ivec2(1, 1));
    EXPECT_EQ(p.place(10, 8), glm::ivec2(12, 1));
    // 23 + 10 + 1 > 32: a new row below the tallest of the first.
    EXPECT_EQ(p.place(10, 4), glm::ivec2(1, 10));
    EXPECT_EQ(p.place(19, 10), glm::ivec2(12, 10));  // ends on the margin
    EXPECT_EQ(p.place(30, 11), std::nullopt);        // a third row would reach 33: full
    EXPECT_TRUE(p.fits(30, 11));
    p.reset();
    EXPECT_EQ(p.place(30, 11), glm::ivec2(1, 1));
    // Never fits: larger than the atlas less its margin.
    EXPECT_FALSE(p.fits(31, 1));
    EXPECT_EQ(p.place(31, 1), std::nullopt);
    EXPECT_FALSE(p.fits(-1, 1));
    // Empty bitmaps (spaces) take a place but no room.
    EXPECT_EQ(p.place(0, 0), glm::ivec2(1, 13));
}

TEST(AtlasPacker, PlacedBitmapsNeverOverlapOrLeaveTheAtlas) {
    AtlasPacker p(256);
    struct Box {
        glm::ivec2 at, size;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 400; ++i) {
        const glm::ivec2 size(3 + (i * 7) % 29, 4 + (i * 5) % 23);
        auto at = p.place(size.x, size.y);
        if (!at) break;
        boxes.push_back({*at, size});
    }
    ASSERT_GT(boxes.size(), 50u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_GE(a.at.x, 1);
        EXPECT_GE(a.at.y, 1);
        EXPECT_LE(a.at.x + a.size.x, 255);
        EXPECT_LE(a.at.y + a.size.y, 255);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const bool apart = a.at.x + a.size.x < b.at.x || b.at.x + b.size.x < a.at.x ||
                               a.at.y + a.size.y < b.at.y || b.at.y + b.size.y < a.at.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(GlyphBox, InkBoxWithMarginAndPen) {
    // A glyph 1.5 px left of the pen to 9.2 right, 12.3 up and 3.1 down.
    const GlyphBox b = glyph_box({10, 1.5f, 9.2f, 12.3f, 3.1f}, 256);
    EXPECT_EQ(b.bearing_x, -3);  // floor(-1.5) - 1
    EXPECT_EQ(b.width, 14);      // ceil(9.2) + 1 - (-3)
    EXPECT_EQ(b.bearing_y, 14);  // ceil(12.3) + 1
    EXPECT_EQ(b.height, 19);     // 14 + ceil(3.1) + 1
    EXPECT_EQ(b.pen, glm::ivec2(3, 14));
    // The ink lies inside the box.
    EXPECT_LE(b.pen.x - 1.5f, b.width);
    EXPECT_GE(b.pen.x - 1.5f, 0);
    EXPECT_LE(b.pen.x + 9.2f, b.width);
    EXPECT_LE(b.pen.y + 3.1f, b.height);

    // A glyph starting right of the pen (left negative).
    const GlyphBox r = glyph_box({8, -2, 6, 10, 0}, 256);
    EXPECT_EQ(r.bearing_x, 1);
    EXPECT_EQ(r.pen.x, -1);
    EXPECT_EQ(r.width, 6);
}

TEST(GlyphBox, NoInkOrUnusableMetricsGiveAnEmptyBox) {
    const TextMetricsPx cases[] = {{5, 0, 0, 0, 0},
                                   {5, 0, 4, 0, 0},
                                   {5, 2, -2, 8, 1},
                                   {5, 0, 4, std::nanf(""), 1},
                                   {5, 0, 1e9f, 8, 1}};
    for (const TextMetricsPx& m : cases) {
        const GlyphBox b = glyph_box(m, 256);
        EXPECT_EQ(b.width, 0);
        EXPECT_EQ(b.height, 0);
    }
    // Boxes are capped.
    const GlyphBox big = glyph_box({80, 40, 40, 40, 40}, 64);
    EXPECT_EQ(big.width, 64);
    EXPECT_EQ(big.height, 64);
}

}  // namespace
}  // namespace platform::web
