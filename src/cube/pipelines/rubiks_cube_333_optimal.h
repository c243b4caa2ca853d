#pragma once
// The 3x3x3 pipeline on the optimal engine: a shortest solution in face turns, with the
// engine's tables read from (or built into) their file on first use.
#include <atomic>
#include <functional>

#include "cube/pipelines/rubiks_cube_333.h"

namespace cube {

class RubiksCube333Optimal : public RubiksCube333 {
  public:
    // cancel, when given, stops the search from another thread (the solve then raises
    // ExceptionNotFound); on_depth is told each length searched as it begins.
    RubiksCube333Optimal(const std::string& state_string, const std::string& order,
                         std::atomic<bool>* cancel = nullptr,
                         std::function<void(int)> on_depth = {});

  protected:
    int max_length() const override { return 20; }
    std::string engine_solution(const std::string& facelets) override;

  private:
    std::atomic<bool>* cancel_;
    std::function<void(int)> on_depth_;
};

}  // namespace cube
