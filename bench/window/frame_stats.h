#pragma once
// Per-frame wall times of a benchmark run, reported as median and 99th percentile.
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace window_bench {

class FrameStats {
  public:
    void add(std::chrono::steady_clock::duration d) { ms_.push_back(to_ms(d)); }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    // Sets "<prefix>median_ms" and "<prefix>p99_ms" on the run's counters.
    void report(benchmark::State& state, const std::string& prefix = "") const;

    static double to_ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }

  private:
    // Nearest-rank quantile; 0 with no samples.
    double quantile(double q) const;
    std::vector<double> ms_;
};

}  // namespace window_bench
