#pragma once
// Symmetry-reduced two-phase search: solves a 54-letter facelet string by iterative deepening
// over six rotated and inverted versions of the cube, with optional pre-moves, improving the
// best solution until a probe budget is spent. One instance per caller; instances are
// independent and share only the read-only static tables.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/solution.h"

namespace TwoPhase {

class Search {
  public:
    static constexpr bool USE_TWIST_FLIP_PRUN = true;
    static constexpr int MAX_PRE_MOVES = 20;
    static constexpr bool TRY_INVERSE = true;
    static constexpr bool TRY_THREE_AXES = true;
    static constexpr bool USE_COMBP_PRUN = true;
    static constexpr bool USE_CONJ_PRUN = true;
    static constexpr int MIN_P1LENGTH_PRE = 7;
    static constexpr int MAX_DEPTH2 = 12;

    static constexpr int USE_SEPARATOR = Util::Solution::USE_SEPARATOR;
    static constexpr int INVERSE_SOLUTION = Util::Solution::INVERSE_SOLUTION;
    static constexpr int APPEND_LENGTH = Util::Solution::APPEND_LENGTH;
    static constexpr int OPTIMAL_SOLUTION = Util::Solution::OPTIMAL_SOLUTION;

    // maxDepth is clamped to -1..MAX_SEARCH_DEPTH; every cube has a solution far shorter.
    static constexpr int MAX_SEARCH_DEPTH = 40;

    // A solution ("R  U2 ..." : each move and a blank), or "Error 1" .. "Error 8".
    std::string solution(std::string_view facelets, int maxDepth, int64_t probeMax,
                         int64_t probeMin, int verbose);
    // Continues the last search for a further, shorter solution.
    std::string next(int64_t probeMax, int64_t probeMin, int verbose);

    // 0, -1 (colours, or the text is not 54 letters), or the cube check -2 .. -6.
    int verify(std::string_view facelets);

    // A time budget besides the probe budget: once the clock passes it, the search stops as
    // when the probes are spent (the best solution so far, else "Error 8"). Kept for next().
    using Clock = std::chrono::steady_clock;
    void setDeadline(std::optional<Clock::time_point> deadline) { deadline_ = deadline; }
    // Whether the last solution or next call stopped because the deadline passed.
    bool stoppedByTime() const { return timeUp_; }

    int64_t numberOfProbes() const { return probe; }
    // Length of the best solution found (maxDepth + 1 while there is none).
    int length() const { return solLen; }

    static bool isInited();
    // Builds every table (slow); Tools::ensure_tables is the usual way.
    static void init();

  private:
    std::string search();
    int phase1PreMoves(int maxl, int lm, const CubieCube& cc, int ssym);
    int phase1(const CoordCube& node, int ssym, int maxl, int lm);
    int initPhase2Pre();
    int initPhase2(int p2corn, int p2csym, int p2edge, int p2esym, int p2mid, int edgei, int corni);
    int phase2(int edge, int esym, int corn, int csym, int mid, int maxl, int depth, int lm);
    void initSearch();
    static int getSkipMoves(uint64_t ssym);
    // Whether the deadline has passed (read from the clock every few calls).
    bool pastDeadline();

    static constexpr int N_NODES = MAX_SEARCH_DEPTH + 2;

    std::array<int, N_NODES> move{};
    std::array<CoordCube, N_NODES> nodeUD{};
    // The children of the phase-1 node at each remaining depth, in search order.
    std::array<std::array<CoordCube, 18>, N_NODES> children{};
    std::array<CubieCube, N_NODES> phase1Cubie{};
    std::array<CubieCube, 6> urfCubieCube{};
    std::array<CoordCube, 6> urfCoordCube{};
    std::array<CubieCube, MAX_PRE_MOVES + 1> preMoveCubes{};
    std::array<int, MAX_PRE_MOVES> preMoves{};
    int preMoveLen = 0;
    int maxPreMoves = 0;
    uint64_t selfSym = 0;
    int conjMask = 0;
    int urfIdx = 0;
    int length1 = 0;
    int depth1 = 0;
    int maxDep2 = 0;
    int solLen = 0;
    int64_t probe = 0;
    int64_t probeMax = 0;
    int64_t probeMin = 0;
    bool allowShorter = false;
    bool isRec = false;
    int verbose = 0;
    int valid1 = 0;
    int lastCheck = -1;  // result of the last verify; the search runs only after 0
    CubieCube cc;
    std::optional<Util::Solution> best;
    std::optional<Clock::time_point> deadline_;
    bool timeUp_ = false;
    unsigned clockTick_ = 0;
};

}  // namespace TwoPhase
