#include "app/util/palette.h"

#include <gtest/gtest.h>

#include "app/util/local_time.h"

namespace {

TEST(Palette, LettersMapToTheirColoursAndUnknownsToGrey) {
    struct Case {
        const char* letter;
        glm::vec4 first;
        glm::vec4 second;
    };
    const glm::vec4 grey{0.61960787f, 0.61960787f, 0.61960787f, 1};
    const Case cases[] = {
        {"R", {1, 0, 0, 1}, {0.9490196f, 0.21960784f, 0.2509804f, 1}},
        {"F", {0, 1, 0, 1}, {0.15294118f, 0.6901961f, 0.15294118f, 1}},
        {"D", {1, 0.92156863f, 0.015686275f, 1}, {0.8980392f, 0.83137256f, 0.07058824f, 1}},
        {"L", {1, 0.49019608f, 0, 1}, {1, 0.49019608f, 0, 1}},
        {"B", {0, 0, 1, 1}, {0.02745098f, 0.02745098f, 0.8117647f, 1}},
        {"U", {1, 1, 1, 1}, {0.92156863f, 0.92156863f, 0.92156863f, 1}},
        {"A", grey, grey},
        {"", grey, grey},
        {"UU", grey, grey},
        {"r", grey, grey},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::GetColor(c.letter), c.first) << c.letter;
        EXPECT_EQ(app::GetColor2(c.letter), c.second) << c.letter;
    }
}

TEST(LocalTime, FormatsTheLocalDate) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(app::LocalDateString(0), "1970-01-01");
    EXPECT_EQ(app::LocalDateString(951782400), "2000-02-29");
    EXPECT_EQ(app::LocalDateString(1735689599), "2024-12-31");
    EXPECT_EQ(app::LocalTimeString().size(), 10u);
}

}  // namespace
