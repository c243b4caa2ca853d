#pragma once
// The 4x4x4 model and its pipeline: colour counts of corners, centres and edges, a solve by
// the three-phase engine, a replay check on a copy, then the simplification of the solution.
#include <string>
#include <vector>

#include "cube/rubiks_cube.h"

namespace cube {

class RubiksCube444 : public RubiksCube {
  public:
    RubiksCube444(const std::string& state_string, const std::string& order,
                  const void* colormap = nullptr);

    // Sticker indices (sides U, L, F, R, B, D at offsets 0, 16, ..., 80).
    std::vector<int> corners_444;
    std::vector<int> centers_444;
    std::vector<int> edge_orbit_0_444;

    // The colour counts of corners (4 each), centres (4) and edges (8); ExceptionWrongColor.
    void sanity_check() override;
    // Raises ExceptionSolved, ExceptionWrongColor (stickers that are no cube),
    // ExceptionNotFound (no solution, or moves that do not solve the cube as entered). The
    // stickers stay as entered; `solution` holds face and wide turns only.
    void solve() override;

    // The engine's own move text of the last solve.
    const std::string& engine_result() const { return engine_result_; }

  private:
    std::string engine_result_;
};

}  // namespace cube
