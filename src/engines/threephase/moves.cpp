/*
 * Defines the move names, the move sets of phases 2 and 3, and the tables that keep a search from
 * trying equivalent sequences. The follow rule is built over all 36 moves and cut down to each set
 * by index, and the skip tables are derived from the result. Later tables read earlier ones, so
 * keep the order of definition.
 */
#include "engines/threephase/moves.h"

namespace ThreePhase::Moves {
namespace {

constexpr std::array<std::array<bool, N_MOVES>, N_MOVES + 1> makeCkmv() {
    std::array<std::array<bool, N_MOVES>, N_MOVES + 1> t{};
    // Turns on one axis commute, so only one order is kept: U (0) then D (9) is allowed, D then U
    // is not.
    for (int i = 0; i < N_MOVES; i++)
        for (int j = 0; j < N_MOVES; j++)
            t[i][j] = i / 3 == j / 3 || ((i / 3) % 3 == (j / 3) % 3 && i > j);
    return t;  // row eom stays all false
}

template <std::size_t N>
constexpr std::array<std::array<bool, N - 1>, N> restrict(const std::array<int, N>& set) {
    const auto full = makeCkmv();
    std::array<std::array<bool, N - 1>, N> t{};
    // The closing eom of the set selects row 36, so the last row allows everything; as a column it
    // is left out.
    for (std::size_t i = 0; i < N; i++)
        for (std::size_t j = 0; j + 1 < N; j++) t[i][j] = full[set[i]][set[j]];
    return t;
}

template <std::size_t N>
constexpr std::array<int, N> skipAxis(const std::array<std::array<bool, N>, N + 1>& ck) {
    std::array<int, N> t{};
    for (std::size_t i = 0; i < N; i++) {
        // N remains when no later move is allowed, as for the last group. In phase 3, index 0 (U)
        // finds its first allowed move at index 3 (R2), so its entry becomes 2.
        t[i] = static_cast<int>(N);
        for (std::size_t j = i; j < N; j++) {
            if (!ck[i][j]) {
                t[i] = static_cast<int>(j) - 1;
                break;
            }
        }
    }
    return t;
}

}  // namespace

const std::array<const char*, N_MOVES> move2str = {
    "U  ", "U2 ", "U' ", "R  ", "R2 ", "R' ", "F  ", "F2 ", "F' ", "D  ", "D2 ", "D' ",
    "L  ", "L2 ", "L' ", "B  ", "B2 ", "B' ", "Uw ", "Uw2", "Uw'", "Rw ", "Rw2", "Rw'",
    "Fw ", "Fw2", "Fw'", "Dw ", "Dw2", "Dw'", "Lw ", "Lw2", "Lw'", "Bw ", "Bw2", "Bw'"};

const std::array<int, N_MOVES2 + 1> move2std = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                10, 11, 12, 13, 14, 15, 16, 17, 19, 21,
                                                22, 23, 25, 28, 30, 31, 32, 34, eom};

// Dw2, Lw2 and Bw2 come last, so the first 17 entries are the moves that N_PRUN_MOVES in Edge3
// counts.
const std::array<int, N_MOVES3 + 1> move3std = {0,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13,
                                                15, 16, 17, 19, 22, 25, 28, 31, 34, eom};

const std::array<std::array<bool, N_MOVES>, N_MOVES + 1> ckmv = makeCkmv();
const std::array<std::array<bool, N_MOVES2>, N_MOVES2 + 1> ckmv2 = restrict(move2std);
const std::array<std::array<bool, N_MOVES3>, N_MOVES3 + 1> ckmv3 = restrict(move3std);
const std::array<int, N_MOVES2> skipAxis2 = skipAxis<N_MOVES2>(ckmv2);
const std::array<int, N_MOVES3> skipAxis3 = skipAxis<N_MOVES3>(ckmv3);

}  // namespace ThreePhase::Moves
