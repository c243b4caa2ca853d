#pragma once
// A solution being assembled by the search: moves merged on the fly, written back in the
// orientation of the version that found it.
#include <string>
#include <vector>

namespace TwoPhase::Util {

class Solution {
  public:
    // Output flags (the search's verbose argument).
    static constexpr int USE_SEPARATOR = 1;
    static constexpr int INVERSE_SOLUTION = 2;
    static constexpr int APPEND_LENGTH = 4;
    static constexpr int OPTIMAL_SOLUTION = 8;

    Solution() = default;
    Solution(int verbose, int urfIdx, int depth1);

    // Appends a move (standard order), merging it with a last move of the same face, or with
    // the one before when the last turns the opposite face.
    void appendSolMove(int curMove);
    std::string toString() const;

    std::vector<int> moves;
    int length = 0;
    int depth1 = 0;
    int verbose = 0;
    int urfIdx = 0;
};

}  // namespace TwoPhase::Util
