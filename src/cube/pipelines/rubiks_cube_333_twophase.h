#pragma once
// The 3x3x3 pipeline on the second two-phase engine: near-shortest solutions within probe and
// time limits, read from or written to its table file on first use.
#include <cstdint>

#include "cube/pipelines/rubiks_cube_333.h"

namespace cube {

class RubiksCube333TwoPhase : public RubiksCube333 {
  public:
    struct Limits {
        int max_length = 21;
        std::int64_t probe_max = 1000000;
        std::int64_t probe_min = 500;
        // Wall-clock bound of one engine call in milliseconds; 0 for none.
        double time_ms = 0;
    };

    RubiksCube333TwoPhase(const std::string& state_string, const std::string& order, Limits limits);

    // Whether the last engine call stopped on the time bound.
    bool stopped_by_time() const { return stopped_by_time_; }

  protected:
    int max_length() const override { return limits_.max_length; }
    std::string engine_solution(const std::string& facelets) override;

  private:
    Limits limits_;
    bool stopped_by_time_ = false;
};

// Makes the two-phase tables usable in this process (from the table file when possible).
void ensure_twophase_tables();

}  // namespace cube
