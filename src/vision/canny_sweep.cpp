/*
 * Collects which threshold produced which face string and picks the string that enough thresholds
 * agree on. add filters and groups the readings, decide evaluates them without changing anything,
 * and clear has to run before a new sweep or old readings still count.
 */
#include "vision/canny_sweep.h"

#include <algorithm>

namespace vision {

int CannySweep::agreement_needed(size_t letters) {
    switch (letters) {
        case 4:
            return 36;
        case 9:
            return 9;
        case 16:
            return 9;
        default:
            return 0;
    }
}

void CannySweep::add(int canny, int order, const std::string& face) {
    if (order < 2 || order > 4) return;
    if (face.size() != static_cast<size_t>(order * order)) return;
    auto it = std::find_if(readings_.begin(), readings_.end(),
                           [&face](const auto& entry) { return entry.first == face; });
    if (it == readings_.end()) {
        readings_.emplace_back(face, std::vector<int>{});
        it = readings_.end() - 1;
    }
    it->second.push_back(canny);
    ++total_;
}

std::optional<SweepResult> CannySweep::decide() const {
    if (total_ < kMinReadings) return std::nullopt;
    const std::pair<std::string, std::vector<int>>* winner = nullptr;
    // With 35 readings of a 4-letter string, 9 of a 9-letter one and 2 strays, the 9-letter string
    // wins, as 35 misses its 36. Ties go to the string seen first.
    for (const auto& entry : readings_) {
        const int needed = agreement_needed(entry.first.size());
        if (needed == 0 || static_cast<int>(entry.second.size()) < needed) continue;
        if (!winner || entry.second.size() > winner->second.size()) winner = &entry;
    }
    if (!winner) return std::nullopt;
    SweepResult result;
    result.face = winner->first;
    result.mode = winner->first.size() == 4 ? 2 : winner->first.size() == 9 ? 3 : 4;
    // Middle in order of arrival, so thresholds must be added in rising order; of 10 entries it
    // takes the sixth.
    result.canny = winner->second[winner->second.size() / 2];
    return result;
}

void CannySweep::clear() {
    readings_.clear();
    total_ = 0;
}

}  // namespace vision
