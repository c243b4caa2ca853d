/*
 * Sorts a copy of the samples for each quantile and publishes the results as counters.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

namespace window_bench {

double FrameStats::quantile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Five samples at q 0.5 give ceil(2.5), rank 3, so index 2.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void FrameStats::report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "median_ms"] = median();
    state.counters[prefix + "p99_ms"] = p99();
}

}  // namespace window_bench
