#pragma once
// The 2x2x2 model and its table-free solver: a bidirectional breadth-first search over
// R, U and F turns with the down-left-back corner held fixed.
#include <array>
#include <string>
#include <vector>

#include "cube/rubiks_cube.h"

namespace cube {

class RubiksCube222 : public RubiksCube {
  public:
    RubiksCube222(const std::string& state_string, const std::string& order,
                  const void* colormap = nullptr);

    // Search, then simplification. Raises ExceptionSolved or ExceptionNotFound.
    void solve() override;
    // The search; applies the moves found with rotate.
    void solve_non_table();

    static std::string handle_dlb(const std::string& s, const std::string& d, const std::string& l,
                                  const std::string& b);

    // The search's patterns: the 24 stickers in search order, the DLB corner's letters kept and
    // every other sticker blank.
    static std::string start_pattern(const std::string& facelets);
    static std::string goal_pattern(const std::string& facelets);
    // The codes of a shortest <R, U, F> path from `start` to `goal` (the search's result), or
    // nullopt-like empty with found=false when the twelve stages end without a meeting.
    struct SearchResult {
        bool found = false;
        std::vector<int> codes;
    };
    static SearchResult search(const std::string& start, const std::string& goal);
    // The move text of codes; throws ExceptionSolved for a code without a move text.
    static std::vector<std::string> codes_to_moves(const std::vector<int>& codes);

    static const std::array<std::array<int, 24>, 12> wtf;
    static constexpr std::array<int, 12> half = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    static constexpr std::array<int, 4> quarter = {1, -1, 1, 3};
};

}  // namespace cube
