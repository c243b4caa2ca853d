/*
 * Picks the face string with the most thresholds behind it in a single pass that tracks the
 * largest and second largest count, then returns nothing unless it clears all three limits.
 */
#include "vision/sweep_agreement.h"

namespace vision {

std::optional<SweepResult> decide_by_agreement(const CannySweep& readings) {
    const std::pair<std::string, std::vector<int>>* first = nullptr;
    size_t second = 0;
    for (const auto& entry : readings.readings()) {
        if (!first || entry.second.size() > first->second.size()) {
            if (first) second = first->second.size();
            first = &entry;
        } else {
            // A tie lands here too, making second equal to first, which the factor of two then
            // rejects.
            second = std::max(second, entry.second.size());
        }
    }
    if (!first) return std::nullopt;
    const auto agreeing = static_cast<int>(first->second.size());
    // 12 of 20 readings with a runner-up of 6 just pass: 120 against 120, and 12 against 12.
    if (agreeing < kMinAgreeing || 10 * agreeing < 6 * readings.total() ||
        first->second.size() < 2 * second)
        return std::nullopt;
    SweepResult r;
    r.face = first->first;
    r.mode = r.face.size() == 4 ? 2 : r.face.size() == 9 ? 3 : 4;
    r.canny = first->second[first->second.size() / 2];
    return r;
}

}  // namespace vision
