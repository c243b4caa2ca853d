#pragma once
// The edge-threshold sweep of the scan: readings of thresholds 5 to 84 are collected per face
// string; the sweep is decided by agreement and its threshold is the middle one of the winner.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vision {

struct SweepResult {
    std::string face;  // the winning face string
    int mode = 0;      // its order, the square root of its length
    int canny = 0;     // the middle threshold of those that read it
};

class CannySweep {
  public:
    static constexpr int kFirstCanny = 5;
    static constexpr int kLastCanny = 85;  // exclusive
    static constexpr int kMinReadings = 46;

    // One reading: `order` as analyze_cube returned it. Only faces of order 2 to 4 whose string
    // has order x order letters count.
    void add(int canny, int order, const std::string& face);

    // The winner once the sweep is complete, or nothing when too few readings agree.
    std::optional<SweepResult> decide() const;

    // Readings needed for a face string of this many letters; 0 for a length never eligible.
    static int agreement_needed(size_t letters);

    const std::vector<std::pair<std::string, std::vector<int>>>& readings() const {
        return readings_;
    }
    int total() const { return total_; }
    void clear();

  private:
    // Face strings in the order first seen, with the thresholds that read each.
    std::vector<std::pair<std::string, std::vector<int>>> readings_;
    int total_ = 0;
};

}  // namespace vision
