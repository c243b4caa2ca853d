/*
 * Checks the generated click and error sounds at three sample rates for length, peak level and
 * pitch, with pitch measured by counting sign changes instead of a spectrum.
 */
#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace platform::web {
namespace {

// Zero crossings per second: twice the tone's frequency.
double crossings_per_second(const std::vector<float>& s, std::size_t from, std::size_t to,
                            int rate) {
    int n = 0;
    // Zero counts as positive, so the silent first sample adds no crossing when the wave then
    // rises.
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

TEST(ToneSamples, ClickIsAShortHighBlipErrorTwoFallingTones) {
    for (int rate : {22050, 44100, 48000}) {
        const auto click = tone_samples(Sound::Click, rate);
        const auto error = tone_samples(Sound::Error, rate);
        EXPECT_EQ(click.size(), static_cast<std::size_t>(0.04f * rate));
        EXPECT_EQ(error.size(), 2 * static_cast<std::size_t>(0.12f * rate));
        for (const auto* s : {&click, &error}) {
            EXPECT_EQ(s->front(), 0.0f);  // starts silent: no click of its own
            EXPECT_LE(*std::max_element(s->begin(), s->end()), 0.25f);
            EXPECT_GE(*std::min_element(s->begin(), s->end()), -0.25f);
        }
        // 2400 crossings are 1200 Hz. Over 0.04 s one crossing more or less shifts the result by
        // 25, so 120 allows for a miscount of four.
        EXPECT_NEAR(crossings_per_second(click, 0, click.size(), rate), 2400, 120);
        const std::size_t half = error.size() / 2;
        EXPECT_NEAR(crossings_per_second(error, 0, half, rate), 880, 60);
        EXPECT_NEAR(crossings_per_second(error, half, error.size(), rate), 600, 60);
    }
    EXPECT_TRUE(tone_samples(Sound::Click, 0).empty());
}

}  // namespace
}  // namespace platform::web
