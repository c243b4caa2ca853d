#pragma once
// The 3x3x3 pipeline on the second two-phase engine: near-shortest solutions within probe
// limits, read from or written to its table file on first use.
#include <cstdint>

#include "cube/pipelines/rubiks_cube_333.h"

namespace cube {

class RubiksCube333TwoPhase : public RubiksCube333 {
  public:
    struct Limits {
        int max_length = 21;
        std::int64_t probe_max = 1000000;
        std::int64_t probe_min = 500;
    };

    RubiksCube333TwoPhase(const std::string& state_string, const std::string& order, Limits limits);

  protected:
    std::string engine_solution(const std::string& facelets) override;

  private:
    Limits limits_;
};

}  // namespace cube
