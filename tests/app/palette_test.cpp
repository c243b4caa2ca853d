/*
 * Checks the colours looked up by face letter, with grey as the fallback, and the text form of
 * local dates.
 */
#include "app/util/palette.h"

#include <gtest/gtest.h>

#include "app/util/local_time.h"

namespace {

TEST(Palette, UnsetAndUnknownLettersAreGreyAndTheSixFacesDistinct) {
    const glm::vec4 grey{0.61960787f, 0.61960787f, 0.61960787f, 1};
    // The lookup is exact: a lower case r or a doubled U falls back to grey just like "A".
    for (const char* unknown : {"A", "", "UU", "r", "x"}) {
        EXPECT_EQ(app::GetColor(unknown), grey) << unknown;
        EXPECT_EQ(app::GetColor2(unknown), grey) << unknown;
    }
    const char* letters[] = {"U", "R", "F", "D", "L", "B"};
    for (const char* a : letters) {
        EXPECT_EQ(app::GetColor(a).a, 1.0f);
        EXPECT_NE(app::GetColor(a), grey) << a;
        for (const char* b : letters)
            if (a != b) {
                EXPECT_NE(app::GetColor(a), app::GetColor(b)) << a << b;
                EXPECT_NE(app::GetColor2(a), app::GetColor2(b)) << a << b;
            }
    }
    EXPECT_EQ(app::GetColor("F"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(app::GetColor2("B"), glm::vec4(0.02745098f, 0.02745098f, 0.8117647f, 1));
}

TEST(LocalTime, FormatsTheLocalDate) {
    // The expected dates hold only in UTC, and tzset makes the C library take up the new zone.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(app::LocalDateString(0), "1970-01-01");
    // These are the first second of a leap day and the last second of a year, so a small shift
    // would show as another date.
    EXPECT_EQ(app::LocalDateString(951782400), "2000-02-29");
    EXPECT_EQ(app::LocalDateString(1735689599), "2024-12-31");
    EXPECT_EQ(app::LocalTimeString().size(), 10u);
}

}  // namespace
