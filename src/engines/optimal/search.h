#pragma once
// Shortest solutions of the 3x3x3 (face turns, a half turn counting one): iterative deepening
// on all cores, each depth's tree split into its subtrees three to five turns deep (deeper
// while there are few for the threads), those nearest solved by the bound first. The bound at
// each node is the largest of the corner table and of the orientation-and-slice table seen
// along each of the three axes, so every solution found at the first depth that has one is a
// shortest one. A cube that rotations keep (as the deepest known ones) is searched only from
// the first turns those rotations do not take to one another.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/optimal/cubie.h"
#include "engines/optimal/tables.h"

namespace Optimal {

class Search {
  public:
    explicit Search(const Tables& tables) : tables_(tables) {}

    // A shortest solution of a 54-letter facelet string ("R U2 F' ...", "" when solved), or
    // "Error 1" .. "Error 6" as from_facelets reports (1 colours ... 6 parity), or "Error 8"
    // when cancelled.
    std::string solve(std::string_view facelets);
    // The same for a cube already read.
    std::vector<int> solve(const Cubie& cube);

    // Threads searching (0: all cores).
    int threads = 0;
    // Set from another thread to stop the search; solve then returns "Error 8".
    std::atomic<bool>* cancel = nullptr;
    // Called as each depth begins, with the depth.
    std::function<void(int depth)> on_depth;

    bool cancelled() const { return cancelled_; }
    uint64_t nodes() const { return nodes_; }
    // The rotations of the whole cube (of 24, none among them) that keep the last cube: the
    // search skips the subtrees they take to others.
    int symmetries() const { return symmetries_; }
    static int symmetries_of(const Cubie& cube);

  private:
    const Tables& tables_;
    bool cancelled_ = false;
    uint64_t nodes_ = 0;
    int symmetries_ = 1;
};

}  // namespace Optimal
