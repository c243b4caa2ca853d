/*
 * Passes one float setting through the same clamp on both write and read.
 */
#include "app/util/solve_speed.h"

#include <algorithm>
#include <cmath>

namespace app {

float ClampSolveSpeed(float speed) {
    // Every comparison with NaN is false, so std::clamp would hand it back unchanged.
    if (std::isnan(speed)) return kDefaultSolveSpeed;
    return std::clamp(speed, kMinSolveSpeed, kMaxSolveSpeed);
}

float SolveSpeed(const platform::SettingsStore& settings) {
    return ClampSolveSpeed(settings.get_float("SolveSpeed", kDefaultSolveSpeed));
}

float SetSolveSpeed(platform::SettingsStore& settings, float speed) {
    const float value = ClampSolveSpeed(speed);
    settings.set_float("SolveSpeed", value);
    return value;
}

}  // namespace app
