/*
 * Feeds readings of a face, each taken at one threshold, into a CannySweep and checks which face
 * it settles on. Readings with the same letters gather in one list of thresholds. A decision needs
 * enough readings in total and a list long enough for its order; among those lists the longest
 * wins and supplies the threshold. The tests sit on both sides of these limits.
 */
#include "vision/canny_sweep.h"

#include <gtest/gtest.h>

namespace vision {
namespace {

// Feeds `count` readings of `face` from threshold `first` on.
void read(CannySweep& sweep, const std::string& face, int first, int count) {
    // The order follows from the number of letters: 4 gives 2, 9 gives 3 and any other length
    // counts as 4, so only whole faces should be passed.
    const int order = face.size() == 4 ? 2 : face.size() == 9 ? 3 : 4;
    for (int t = first; t < first + count; ++t) sweep.add(t, order, face);
}

// The two 3x3 faces differ in the last letter only, so they stay apart only if the whole string is
// compared.
const std::string kFace3 = "UURFDLBBU", kOther3 = "UURFDLBBR", kFace2 = "URFD";

TEST(CannySweep, SteadyFaceWinsWithItsMiddleThreshold) {
    CannySweep sweep;
    read(sweep, kOther3, 5, 40);
    // These take thresholds 45 to 54, right after 5 to 44. Ten readings bring the total to 50.
    read(sweep, kFace3, 45, 10);
    ASSERT_EQ(sweep.total(), 50);
    const auto result = sweep.decide();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->face, kOther3);  // the longer list
    EXPECT_EQ(result->mode, 3);
    EXPECT_EQ(result->canny, 25);  // position 40 / 2 of 5..44
}

TEST(CannySweep, AgreementAndTotalRules) {
    // Each case isolates one limit. In the first, 35 + 8 + 8 = 51 readings are enough in total, so
    // only the list lengths can prevent a decision. In the last, the 4x4 face wins with 9 although
    // the 2x2 face has 30, because a list too short for its order doesn't compete.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> runs;  // consecutive readings
        std::string winner;                             // "" for no decision
    } cases[] = {
        {"2x2 seen 35 times is not eligible", {{kFace2, 35}, {kFace3, 8}, {kOther3, 8}}, ""},
        {"2x2 seen 36 times wins", {{kFace2, 36}, {kFace3, 10}}, kFace2},
        {"45 readings are too few", {{kFace3, 45}}, ""},
        {"46 readings suffice", {{kFace3, 46}}, kFace3},
        {"3x3 needs 9 agreeing", {{kFace3, 8}, {kFace2, 35}, {"UUUUUUUUUUUUUUUU", 8}}, ""},
        {"equal lists: the first seen wins", {{kOther3, 23}, {kFace3, 23}}, kOther3},
        {"4x4 needs 9 agreeing",
         {{"UUUUUUUUUUUUUUUU", 9}, {kFace3, 8}, {kFace2, 30}},
         "UUUUUUUUUUUUUUUU"},
    };
    for (const auto& c : cases) {
        CannySweep sweep;
        int t = 5;
        for (const auto& [face, count] : c.runs) {
            read(sweep, face, t, count);
            // The next run starts where this one ended, so no threshold is read twice.
            t += count;
        }
        const auto result = sweep.decide();
        EXPECT_EQ(result ? result->face : "", c.winner) << c.name;
    }
}

TEST(CannySweep, OnlyWholeFacesOfKnownOrdersCount) {
    CannySweep sweep;
    sweep.add(5, 0, "");
    sweep.add(6, 3, "UURFDLBB");  // a cleared sticker: 8 letters
    // Here the length does fit the order, 5 * 5 = 25, so it is the order itself that is refused.
    sweep.add(7, 5, std::string(25, 'U'));
    sweep.add(8, 2, kFace3);  // order and length disagree
    EXPECT_EQ(sweep.total(), 0);
    EXPECT_TRUE(sweep.readings().empty());
    sweep.add(9, 3, kFace3);
    sweep.add(10, 3, kFace3);
    ASSERT_EQ(sweep.readings().size(), 1u);
    // Equal faces share one entry, which keeps their thresholds in the order they were added.
    EXPECT_EQ(sweep.readings().front().second, (std::vector<int>{9, 10}));
    sweep.clear();
    EXPECT_EQ(sweep.total(), 0);
}

}  // namespace
}  // namespace vision
