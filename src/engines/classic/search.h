#pragma once
// The two-phase search: phase 1 brings twist, flip and the middle-layer edge set home with all
// 18 moves; phase 2 solves the rest with U, D and the half turns of R, F, L, B. The first
// complete solution found is returned.
#include <array>
#include <cstdint>
#include <string>

#include "engines/classic/tables.h"

namespace Classic {

class Search {
  public:
    // Solves a 54-letter facelet string. Returns the moves ("R2 U' F D2 ", each move followed
    // by a blank; with useSeparator ". " after the last phase-1 move), "" for the solved cube
    // (info "Already Solved"), or an error text:
    //   "Error 1" not 54 colour letters, a colour not exactly 9 times, or a centre out of place
    //   "Error 2" an edge not exactly once       "Error 3" a flipped edge
    //   "Error 4" a corner not exactly once      "Error 5" a twisted corner
    //   "Error 6" two pieces exchanged           "Error 7" no solution within maxDepth moves
    //   "Error 8" timeOut * 1024 ms passed
    // maxDepth above 30 is taken as 30. Safe to call from several threads at once.
    static std::string solution(const std::string& facelets, std::string& info, int maxDepth,
                                long timeOut, bool useSeparator);

    // The same search reading both bounds of each phase in full at every node and following
    // every phase-1 sequence from its start: the plain form of the algorithm, slower, with the
    // same results. For checking the fast path.
    static std::string solutionPlain(const std::string& facelets, std::string& info, int maxDepth,
                                     long timeOut, bool useSeparator);

    static constexpr int MAX_DEPTH = 30;

  private:
    // Phase 2 behind the current phase-1 moves: the total length of the solution, or -1 when
    // none fits in min(10, maxDepth - depthPhase1) more moves.
    int totalDepth(int depthPhase1, int maxDepth);
    // The first `length` moves (at most the 31 the working arrays hold); the second form puts
    // ". " after move number depthPhase1.
    std::string solutionToString(int length) const;
    std::string solutionToString(int length, int depthPhase1) const;

    static constexpr int SIZE = MAX_DEPTH + 1;
    using Row = std::array<int32_t, SIZE>;

    // Index n is a depth: the coordinates at n hold the cube after the first n moves; ax[n] and
    // po[n] are the axis (0..5 = U R F D L B) and power (1..3) of move n + 1.
    Row ax{}, po{};
    Row flip{}, twist{}, slice{}, parity{};
    Row URFtoDLF{}, FRtoBR{}, URtoUL{}, UBtoDF{}, URtoDF{};
    Row minDistPhase1{}, minDistPhase2{};

    // Moves 0..carried - 1 have been followed by the phase-2 coordinates.
    int carried = 0;
    bool plain = false;

    // Inlined into the search loops: they run at almost every node.
    [[gnu::always_inline]] inline int phase1Bound(const CoordCubeTables& t, int k,
                                                  int movesLeft) const;
    [[gnu::always_inline]] inline int phase2Bound(const CoordCubeTables& t, int k,
                                                  int movesLeft) const;
    std::string run(const std::string& facelets, std::string& info, int maxDepth, long timeOut,
                    bool useSeparator);
};

}  // namespace Classic
