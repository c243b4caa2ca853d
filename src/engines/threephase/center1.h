#pragma once
// Phase-1 centre coordinate: which eight centre positions hold the two colours of one axis,
// reduced by the 48 symmetries of the cube.
#include <array>
#include <cstdint>
#include <vector>

#include "engines/threephase/center_cube.h"

namespace ThreePhase {

class Center1 {
  public:
    static constexpr int N_SYM = 48;
    static constexpr int N_CLASS = 15582;
    static constexpr int N_RAW = 735471;
    static constexpr int N_MOVES1 = 27;  // outer moves and Uw, Rw, Fw

    std::array<int8_t, 24> ct;  // 1 for a marked position

    Center1();  // marks 0..7
    explicit Center1(const std::array<int8_t, 24>& marks) : ct(marks) {}
    // Marks the positions whose colour belongs to axis a (colour mod 3 == a).
    Center1(const CenterCube& c, int axis);

    int get() const;
    void set(int idx);
    void set(const Center1& c) { ct = c.ct; }
    void move(int m) { moveCenters(ct.data(), m); }
    bool equals(const Center1& other) const { return ct == other.ct; }
    void rot(int r);
    void rotate(int r);
    // The step that leads from symmetry s to symmetry s + 1.
    void step(int s);
    // Class * 64 + the symmetry that leads to the class representative; -1 when no symmetry
    // reaches one (an arrangement without eight marks). Turns the marks.
    int getsym();

    // The symmetry under which the colours of c are the solved centres, -1 if none.
    static int getSolvedSym(const CenterCube& c);

    static void initSym();
    // With keepRaw2Sym the raw-to-class table is filled too (needed by createMoveTable).
    static void initSym2Raw(bool keepRaw2Sym);
    static void createMoveTable();
    static void dropRaw2Sym();
    // Throws TableError when a depth adds no class (an inconsistent move table).
    static void createPrun();
    // True when every ctsmv entry names a class and a symmetry.
    static bool validMoveTable();

    static std::array<std::array<int, 36>, N_CLASS> ctsmv;
    static std::array<int, N_CLASS> sym2raw;
    static std::array<int8_t, N_CLASS> csprun;
    static std::array<std::array<int, N_SYM>, N_SYM> symmult;
    static std::array<std::array<int, 36>, N_SYM> symmove;
    static std::array<int, N_SYM> syminv;
    static std::array<int, N_SYM> finish;
    static std::vector<int> raw2sym;
    // symPerm[s][p]: the position whose content symmetry s brings to position p.
    static std::array<std::array<int8_t, 24>, N_SYM> symPerm;
    static const std::array<const char*, N_SYM> rot2str;
};

}  // namespace ThreePhase
