#pragma once
// Phase-3 centre coordinate: the centres of each axis split between its two faces, plus the
// parity the wide half turns carry.
#include <array>
#include <cstdint>
#include <vector>

#include "engines/threephase/center_cube.h"

namespace ThreePhase {

class Center3 {
  public:
    static constexpr int N_CT = 29400;
    static constexpr int N_PRUN_MOVES = 17;  // the phase-3 moves without Dw2, Lw2, Bw2

    std::array<int, 8> ud{};
    std::array<int, 8> fb{};
    std::array<int, 8> rl{};
    int parity = 0;

    void set(const CenterCube& c, int eXc_parity);
    int getct() const;
    void setct(int idx);
    void move(int i);  // i an index into the phase-3 move set

    // Throws TableError when the pruning table does not converge.
    static void init();

    static std::vector<std::array<uint16_t, 20>> ctmove;  // N_CT rows
    static std::vector<int8_t> prun;                      // N_CT entries
    static const std::array<int, 20> pmove;
    static const std::array<int, 12> rl2std;
    static std::array<int, 70> std2rl;
};

}  // namespace ThreePhase
