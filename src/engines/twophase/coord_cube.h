#pragma once
// Phase-1 search node of the symmetry-reduced two-phase engine, with the static move,
// conjugation and pruning tables and their initialisation levels.
#include <cstdint>

#include "engines/twophase/cubie_cube.h"

namespace TwoPhase {

class CoordCube {
  public:
    static constexpr int N_MOVES = 18;
    static constexpr int N_MOVES2 = 10;
    static constexpr int N_SLICE = 495;
    static constexpr int N_TWIST = 2187;
    static constexpr int N_TWIST_SYM = 324;
    static constexpr int N_FLIP = 2048;
    static constexpr int N_FLIP_SYM = 336;
    static constexpr int N_PERM = 40320;
    static constexpr int N_PERM_SYM = 2768;
    static constexpr int N_MPERM = 24;
    static constexpr int N_COMB = 140;
    static constexpr int P2_PARITY_MOVE = 0xA5;

    // Words of the pruning tables: n / 8 + 1 for n entries, so that entry n (one past the
    // last) exists and records how far the build got.
    static constexpr int W_UDSLICE_TWIST = N_SLICE * N_TWIST_SYM / 8 + 1;
    static constexpr int W_UDSLICE_FLIP = N_SLICE * N_FLIP_SYM / 8 + 1;
    static constexpr int W_TWIST_FLIP = N_FLIP * N_TWIST_SYM / 8 + 1;
    static constexpr int W_MCPERM = N_MPERM * N_PERM_SYM / 8 + 1;
    static constexpr int W_EPERM_CCOMBP = N_COMB * N_PERM_SYM / 8 + 1;

    static inline uint16_t UDSliceMove[N_SLICE][N_MOVES];
    static inline uint16_t TwistMove[N_TWIST_SYM][N_MOVES];
    static inline uint16_t FlipMove[N_FLIP_SYM][N_MOVES];
    static inline uint16_t UDSliceConj[N_SLICE][8];
    static inline int32_t UDSliceTwistPrun[W_UDSLICE_TWIST];
    static inline int32_t UDSliceFlipPrun[W_UDSLICE_FLIP];
    static inline int32_t TwistFlipPrun[W_TWIST_FLIP];

    static inline uint16_t CPermMove[N_PERM_SYM][N_MOVES2];
    static inline uint16_t EPermMove[N_PERM_SYM][N_MOVES2];
    static inline uint16_t MPermMove[N_MPERM][N_MOVES2];
    static inline uint16_t MPermConj[N_MPERM][16];
    static inline uint16_t CCombPMove[N_COMB][N_MOVES2];
    static inline uint16_t CCombPConj[N_COMB][16];
    static inline int32_t MCPermPrun[W_MCPERM];
    static inline int32_t EPermCCombPPrun[W_EPERM_CCOMBP];

    static int getPruning(const int32_t* table, int index) {
        return table[index >> 3] >> ((index & 7) << 2) & 0xf;
    }
    // XORs value into the entry: to store v, pass old ^ v.
    static void setPruning(int32_t* table, int index, int value) {
        table[index >> 3] ^= value << ((index & 7) << 2);
    }

    // Entries of the phase-2 tables for a cube with corner and edge permutation classes and
    // symmetries and middle-edge order.
    static int EPermCCombPIndex(int edge, int esym, int corn, int csym);
    static int MCPermIndex(int corn, int csym, int mid);

    // Builds what is missing: level 1 has every move table and partial pruning tables,
    // level 2 everything. Thread-safe; returns at once when the level is reached.
    static void init(bool fullInit);
    static int initLevel();

    // Node fields: twist and flip class and symmetry, UDSlice, the bound, and the twist and
    // flip sym-coordinates of the cube conjugated by symmetry 1.
    int twist = 0, tsym = 0, flip = 0, fsym = 0, slice = 0, prun = 0, twistc = 0, flipc = 0;
    // The distances the bound is made of: twist-UDSlice, flip-UDSlice, twist-flip, and
    // twist-flip of the conjugated cube.
    int prunTS = 0, prunFS = 0, prunTF = 0, prunTFC = 0;

    // Sets the node from a cube; true when its bound is at most depth.
    bool setWithPrun(const CubieCube& cc, int depth);
    // Moves node cc by m into this node and returns the new bound.
    int doMovePrun(const CoordCube& cc, int m, bool isPhase1);
    // Moves the conjugated twist and flip of cc by m and returns their bound.
    int doMovePrunConj(const CoordCube& cc, int m);

    // The search's path: the coordinates of cc moved by m without reading a bound (twist,
    // flip and UDSlice; the conjugated twist and flip). The search then reads the bounds
    // itself, as far as it needs them.
    void moveCoords(const CoordCube& cc, int m);
    void moveConjCoords(const CoordCube& cc, int m);
    // Twist, flip and UDSlice all solved: the phase-2 subgroup, where every bound is 0.
    bool inSubgroup() const { return (twist | flip | slice) == 0; }

    // Entries of the node in the four phase-1 tables.
    int twistSliceIndex() const { return twist * N_SLICE + UDSliceConj[slice][tsym]; }
    int flipSliceIndex() const { return flip * N_SLICE + UDSliceConj[slice][fsym]; }
    int twistFlipIndex() const {
        return twist << 11 | CubieCube::FlipS2RF[flip << 3 | (fsym ^ tsym)];
    }
    int conjTwistFlipIndex() const {
        return (twistc >> 3) << 11 | CubieCube::FlipS2RF[flipc ^ (twistc & 7)];
    }
};

inline void CoordCube::moveCoords(const CoordCube& cc, int m) {
    using CU = CubieCube;
    slice = UDSliceMove[cc.slice][m];
    flip = FlipMove[cc.flip][CU::Sym8Move[m << 3 | cc.fsym]];
    fsym = (flip & 7) ^ cc.fsym;
    flip >>= 3;
    twist = TwistMove[cc.twist][CU::Sym8Move[m << 3 | cc.tsym]];
    tsym = (twist & 7) ^ cc.tsym;
    twist >>= 3;
}

// The conjugated cube turns by the conjugated move.
inline void CoordCube::moveConjCoords(const CoordCube& cc, int m) {
    using CU = CubieCube;
    m = CU::SymMove[3][m];
    flipc = FlipMove[cc.flipc >> 3][CU::Sym8Move[m << 3 | (cc.flipc & 7)]] ^ (cc.flipc & 7);
    twistc = TwistMove[cc.twistc >> 3][CU::Sym8Move[m << 3 | (cc.twistc & 7)]] ^ (cc.twistc & 7);
}

}  // namespace TwoPhase
