#pragma once
// Combinatorial helpers of the symmetry-reduced two-phase engine: binomials, permutation
// ranks, position sets, move orders and the facelet <-> cubie conversion.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace TwoPhase {

class CubieCube;

namespace Util {

// Facelet indices of the six centres (U5, R5, F5, D5, L5, B5).
constexpr int U5 = 4, R5 = 13, F5 = 22, D5 = 31, L5 = 40, B5 = 49;

// Pascal's triangle: Cnk[n][k] = n choose k (0 when k > n).
constexpr std::array<std::array<int, 13>, 13> makeCnk() {
    std::array<std::array<int, 13>, 13> c{};
    for (int n = 0; n < 13; n++) {
        c[n][0] = 1;
        for (int k = 1; k <= n; k++) c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0);
    }
    return c;
}
inline constexpr std::array<std::array<int, 13>, 13> Cnk = makeCnk();

// Standard move order: 3 * face + (quarter turns - 1), faces U R F D L B.
// UD move order: the ten phase-2 moves first, then the eight side quarter turns.
inline constexpr std::array<int, 18> ud2std = {0,  1, 2, 4, 7, 9,  10, 11, 13,
                                               16, 3, 5, 6, 8, 12, 14, 15, 17};
constexpr std::array<int, 18> makeStd2ud() {
    std::array<int, 18> r{};
    for (int i = 0; i < 18; i++) r[ud2std[i]] = i;
    return r;
}
inline constexpr std::array<int, 18> std2ud = makeStd2ud();

inline constexpr std::array<const char*, 18> move2str = {"U ", "U2", "U'", "R ", "R2", "R'",
                                                         "F ", "F2", "F'", "D ", "D2", "D'",
                                                         "L ", "L2", "L'", "B ", "B2", "B'"};

// Phase-2 moves (UD order) forbidden after move lm; entry 10 is the start (nothing forbidden).
constexpr std::array<int, 11> makeCkmv2bit() {
    std::array<int, 11> r{};
    for (int i = 0; i < 10; i++) {
        int ix = ud2std[i] / 3;
        for (int j = 0; j < 10; j++) {
            int jx = ud2std[j] / 3;
            if (ix == jx || (ix % 3 == jx % 3 && ix >= jx)) r[i] |= 1 << j;
        }
    }
    return r;
}
inline constexpr std::array<int, 11> ckmv2bit = makeCkmv2bit();

// Piece of a packed entry: ea >> 1 for edges, ca & 7 for corners.
inline int getVal(int entry, bool isEdge) {
    return isEdge ? entry >> 1 : entry & 7;
}
// Replaces the piece bits of a packed entry, keeping its twist or flip.
inline int8_t setVal(int entry, int piece, bool isEdge) {
    return static_cast<int8_t>(isEdge ? (piece << 1 | (entry & 1)) : (piece | (entry & ~7)));
}

// Lexicographic rank of the pieces in the first n places.
int getNPerm(std::span<const int8_t> arr, int n, bool isEdge);
// Inverse of getNPerm; changes only the piece bits of the first n entries.
void setNPerm(std::span<int8_t> arr, int idx, int n, bool isEdge);
// Position set of the four pieces p with (p & 12) == mask, 0..C(size, 4) - 1.
int getComb(std::span<const int8_t> arr, int mask, bool isEdge);
// Inverse of getComb; fills every place with a piece.
void setComb(std::span<int8_t> arr, int idxC, int mask, bool isEdge);
// Parity of the permutation of n pieces with rank idx.
int getNParity(int idx, int n);

// Fills a cubie cube from 54 colour numbers 0..5 in facelet order; unmatched places stay 0.
void toCubieCube(std::span<const int8_t, 54> f, CubieCube& ccRet);
// The 54 face letters of a cubie cube.
std::string toFaceCube(const CubieCube& cc);

}  // namespace Util
}  // namespace TwoPhase
