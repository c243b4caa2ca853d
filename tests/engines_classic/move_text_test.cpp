/*
 * Checks that move text parses to numbers, face times three plus turn, so R2 is 3 + 1 = 4, and
 * that malformed text gives nullopt, not a partial list.
 */
#include "engines/classic/move_text.h"

#include <gtest/gtest.h>

namespace Classic {
namespace {

TEST(ClassicMoveText, ParsesTheEngineNotation) {
    EXPECT_EQ(parseMoveText("R2 U' F D2 "), (std::vector<int>{4, 2, 6, 10}));
    EXPECT_EQ(parseMoveText("U D . B' "), (std::vector<int>{0, 9, 17}));
    EXPECT_EQ(parseMoveText(""), std::vector<int>{});
    for (const char* bad : {"M", "U3", "R2'", "UR", ". .", "u"})
        EXPECT_EQ(parseMoveText(bad), std::nullopt) << bad;
    for (int m = 0; m < 18; ++m) EXPECT_EQ(parseMoveText(moveName(m)), std::vector<int>{m});
}

}  // namespace
}  // namespace Classic
