#pragma once
// Progress reporting for long table preparations: the phase being worked on and how much of
// it is done (0..1). Engines call it; front ends draw it.
#include <functional>
#include <string_view>

namespace TwoPhase {

using ProgressFn = std::function<void(std::string_view phase, double fraction)>;

inline void report(const ProgressFn& progress, std::string_view phase, double fraction) {
    if (progress) progress(phase, fraction);
}

}  // namespace TwoPhase
