#pragma once
// The 4x4x4 model and its pipeline: colour counts of corners, centres and edges, a solve by
// the three-phase engine, a replay check on a copy, then the simplification of the solution.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cube/rubiks_cube.h"

namespace ThreePhase {
class Search;
}

namespace cube {

class RubiksCube444 : public RubiksCube {
  public:
    // How hard the search tries for a short solution.
    struct Limits {
        // Orientations of the cube solved (on all cores), the shortest solution kept.
        int orientations = 1;
        // Wall-clock time in ms after which no further orientation is started, and the ones
        // running stop once one of them has a solution (0: every orientation runs to its end).
        double budget_ms = 0;
        // Reduced cubes of one solve whose 3x3x3 stage is solved, the shortest kept.
        int candidates = 1;
        // Reduced cubes taken from one candidate of the middle phase.
        int solutions_per_item = 1;
        // Phase-3 work on further reduced cubes, in units of the work to the first one.
        long phase3_extra = 1;
        // Solutions of the middle phase kept as candidates of the last.
        int phase2_solutions = 100;
        // Time of one solve's 3x3x3 stages together in ms; 0: a fixed probe count.
        double stage_ms = 0;
        // The last part of the budget in ms, in which the reduced cubes of all orientations
        // that may still give a shorter whole solution get a further 3x3x3 stage, the most
        // promising first, one per thread (0: none).
        double finish_ms = 0;
    };

    RubiksCube444(const std::string& state_string, const std::string& order,
                  const void* colormap = nullptr);
    RubiksCube444(const std::string& state_string, const std::string& order, Limits limits);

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
    // The engine's solve of the stickers turned by `turn` (whole-cube turns) first, by
    // `search`. Throws the engine's errors; stop() true ends it.
    std::string solve_turned(const std::string& stickers, const std::string& turn,
                             ThreePhase::Search& search, const std::function<bool()>& stop) const;
    // An engine text of the turned stickers as face and wide turns of the cube as entered.
    static std::vector<std::string> moves_of(const std::string& stickers, const std::string& turn,
                                             const std::string& engine_text);
    // The finishing part of the budget (see Limits::finish_ms) over the solves of the
    // orientations, improving solution and engine_result_ until the deadline.
    void finish_reduced(const std::string& stickers,
                        const std::vector<std::unique_ptr<ThreePhase::Search>>& searches,
                        std::chrono::steady_clock::time_point deadline);

    Limits limits_;
    std::string engine_result_;
};

}  // namespace cube
