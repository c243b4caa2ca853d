#pragma once
// The stored speed factor of the move animations, "SolveSpeed" (default 1). Zero, a negative
// value or not-a-number would make every turn endless, so the factor is kept within
// kMinSolveSpeed..kMaxSolveSpeed when it is written and again when it is read.
#include "platform/settings_store.h"

namespace app {

inline constexpr float kMinSolveSpeed = 0.25f;
inline constexpr float kMaxSolveSpeed = 4.0f;
inline constexpr float kDefaultSolveSpeed = 1.0f;

// The factor within range; not-a-number gives the default.
float ClampSolveSpeed(float speed);
float SolveSpeed(const platform::SettingsStore& settings);
// Stores the clamped factor and returns it.
float SetSolveSpeed(platform::SettingsStore& settings, float speed);

}  // namespace app
