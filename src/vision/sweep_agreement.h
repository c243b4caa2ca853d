#pragma once
// The decision taken when the sweep's own rule rejects: the reading most thresholds agree on,
// when it is clearly agreed (at least kMinAgreeing identical readings, at least 60% of the
// readings that found a grid and at least twice as many as the next reading).
#include <optional>

#include "vision/canny_sweep.h"

namespace vision {

constexpr int kMinAgreeing = 9;

std::optional<SweepResult> decide_by_agreement(const CannySweep& readings);

}  // namespace vision
