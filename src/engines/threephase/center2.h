#pragma once
// Phase-2 centre coordinate: with one axis gathered on R and L, the split of the other
// sixteen centres into their two axes (ct), the arrangement of the R and L centres (rl) and
// the wing parity.
#include <array>
#include <cstdint>
#include <vector>

#include "engines/threephase/center_cube.h"

namespace ThreePhase {

class Center2 {
  public:
    static constexpr int N_CT = 6435;
    static constexpr int N_RL = 70;
    static constexpr int N_PRUN = N_CT * N_RL;
    static constexpr int N_PRUN_MOVES = 23;  // the phase-2 moves without Dw2, Lw, Lw2, Lw', Bw2

    std::array<int, 16> ct{};
    std::array<int, 8> rl{};
    int parity = 0;

    void set(const CenterCube& c, int edgeParity);
    int getct() const;
    void setct(int idx);
    int getrl() const;
    void setrl(int idx);
    void move(int m);  // m a move number 0..35

    // Throws TableError when the pruning table does not converge.
    static void init();

    static std::vector<std::array<uint16_t, 28>> ctmv;  // N_CT rows
    static std::array<std::array<int, 28>, N_RL> rlmv;
    static std::vector<int8_t> ctprun;  // N_PRUN entries
    static const std::array<int, 36> pmv;
};

}  // namespace ThreePhase
