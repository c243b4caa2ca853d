/*
 * Renders a sound as decaying sine tones placed one after another, with sample counts that follow
 * the rate.
 */
#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<float> tone_samples(Sound sound, int rate) {
    struct Tone {
        float hz, seconds;
    };
    const std::vector<Tone> tones = sound == Sound::Click
                                        ? std::vector<Tone>{{1200, 0.04f}}
                                        : std::vector<Tone>{{440, 0.12f}, {300, 0.12f}};
    std::vector<float> samples;
    if (rate <= 0) return samples;
    for (const Tone& t : tones) {
        const int n = static_cast<int>(t.seconds * static_cast<float>(rate));
        for (int i = 0; i < n; ++i) {
            // The decay reaches about 0.018 (e to the -4) by the tone's end, and the ramp over the
            // first 40 samples starts each tone from silence so that it does not pop.
            const float env = std::exp(-4.0f * i / n) * std::min(1.0f, i / 40.0f);
            samples.push_back(0.25f * env * std::sin(2 * 3.14159265f * t.hz * i / rate));
        }
    }
    return samples;
}

}  // namespace platform
