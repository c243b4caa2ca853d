#pragma once
// The click and error sounds as mono samples (-1..1) at a sample rate: a 40 ms 1.2 kHz blip,
// and two falling 120 ms tones.
#include <vector>

#include "platform/services.h"

namespace platform {

std::vector<float> tone_samples(Sound sound, int rate);

}  // namespace platform
