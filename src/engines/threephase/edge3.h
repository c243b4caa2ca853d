#pragma once
// Phase-3 wing pairing coordinate: a permutation of the 12 edge slots telling which
// second-set wing belongs with each first-set wing, reduced by 8 symmetries, with a 2-bit
// pruning table of the phase-3 distance modulo 3.
#include <array>
#include <cstdint>
#include <vector>

#include "engines/threephase/edge_cube.h"

namespace ThreePhase {

class Edge3 {
  public:
    static constexpr int N_SYM = 1538;
    static constexpr int N_RAW = 20160;
    static constexpr int N_EPRUN = N_SYM * N_RAW;
    static constexpr int N_EPRUN_WORDS = N_EPRUN / 16;
    static constexpr int N_FIRST4 = 11880;
    static constexpr int MAX_DEPTH = 10;
    static constexpr int N_PRUN_MOVES = 17;  // the phase-3 moves without Dw2, Lw2, Bw2
    static constexpr int M1 = 160;

    std::array<int, 12> edge{};
    std::array<int, 12> edgeo{};
    std::array<int, 12> temp{};
    bool isStd = true;

    Edge3();  // paired
    void set(int idx);
    void set(const Edge3& e) {
        edge = e.edge;
        edgeo = e.edgeo;
        isStd = e.isStd;
    }
    // The pairing state of a wing cube; returns 1 xor the parity of the second-set
    // arrangement. Throws InvalidCube when positions 0..11 or 12..23 do not hold one wing
    // of every edge.
    int set(const EdgeCube& c);
    void std();
    int get(int end);
    void move(int i);
    void rot(int r);
    void rotate(int s);
    // The step that leads from symmetry s to symmetry s + 1 in the class enumeration.
    void step(int s);
    int getsym();

    static int getmvrot(const std::array<int, 12>& ep, int mrIdx, int end);
    static void setPruning(std::vector<int>& table, int index, int value);
    static int getPruning(const std::vector<int>& table, int index);
    static int getprun(int edge, int prun);
    static int getprun(int edge);

    static void initMvrot();
    static void initRaw2Sym();
    // Throws TableError when a depth adds no entry.
    static void createPrun();
    // Number of entries that are set (not 3).
    static int countPrunEntries();

    static const std::array<int, 13> factX;
    static const std::array<int, 8> syminv;
    static const std::array<int, 14> prunValues;
    static const std::array<int, 12> FullEdgeMap;
    static std::vector<int> eprun;  // N_EPRUN_WORDS words
    static std::array<int, N_SYM> sym2raw;
    static std::array<uint16_t, N_SYM> symstate;
    static std::array<int, N_FIRST4> raw2sym;
    static std::array<std::array<int, 12>, M1> mvrot;
    static std::array<std::array<int, 12>, M1> mvroto;

  private:
    // The neighbour of standard state e under phase-3 move i, as a symmetry coordinate;
    // also the symmetry that leads to its class.
    static int neighbour(const std::array<int, 12>& e, int i, int* symOut);
};

}  // namespace ThreePhase
