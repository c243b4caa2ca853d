#pragma once
// Short solutions on the second two-phase engine within a time budget: the best solution
// found before the budget ends, or (first) the first one not longer than the length limit.
#include <cstdint>

#include "cube/pipelines/rubiks_cube_333.h"

namespace cube {

class RubiksCube333Short : public RubiksCube333 {
  public:
    struct Limits {
        int max_length = 21;  // wanted length; a longer best is returned when none is found
        std::int64_t probe_max = 1000000;
        double budget_ms = 50;
        bool first = false;  // stop at the first solution within max_length
    };

    RubiksCube333Short(const std::string& state_string, const std::string& order, Limits limits);

    // Whether the budget ended the last search (the result is the best found by then).
    bool stopped_by_time() const { return stopped_by_time_; }

  protected:
    int max_length() const override;
    std::string engine_solution(const std::string& facelets) override;

  private:
    Limits limits_;
    bool stopped_by_time_ = false;
};

}  // namespace cube
