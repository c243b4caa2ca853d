/*
 * Fills the move and conjugation tables, drives the build of the pruning tables, and derives
 * search nodes with their lower bounds from them. CoordCube::init takes the table mutex and runs
 * buildTables, which builds move tables first, then the pruning tables, and publishes the reached
 * level last. Nodes only read these shared static arrays, so init must have finished before a node
 * is set or moved.
 */
#include "engines/twophase/coord_cube.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/move_masks.h"
#include "engines/twophase/prun_build.h"
#include "engines/twophase/table_state.h"
#include "engines/twophase/util.h"

namespace TwoPhase {
namespace {

using CU = CubieCube;
std::atomic<int> levelFlag{0};
bool moveTablesBuilt = false;

void initUDSliceMoveConj() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_SLICE; i++) {
        c.setUDSlice(i);
        for (int j = 0; j < CoordCube::N_MOVES; j++) {
            CU::EdgeMult(c, CU::moveCube[j], d);
            CoordCube::UDSliceMove[i][j] = static_cast<uint16_t>(d.getUDSlice());
        }
        // Conjugation into the frame of a class representative: by the inverse symmetry.
        for (int j = 0; j < 16; j += 2) {
            CU::EdgeConjugate(c, CU::SymMultInv[0][j], d);
            // Twist and flip classes use only the eight even symmetries, so column j >> 1 matches
            // the three-bit tsym and fsym of a node.
            CoordCube::UDSliceConj[i][j >> 1] = static_cast<uint16_t>(d.getUDSlice());
        }
    }
}

// Only class representatives get a row. For another member, moveCoords maps the move by the
// member's symmetry, reads the row and XORs the symmetries. FlipS2R and FlipR2S must be filled
// before this runs.
void initFlipMove() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_FLIP_SYM; i++) {
        c.setFlip(CU::FlipS2R[i]);
        for (int j = 0; j < CoordCube::N_MOVES; j++) {
            CU::EdgeMult(c, CU::moveCube[j], d);
            CoordCube::FlipMove[i][j] = static_cast<uint16_t>(d.getFlipSym());
        }
    }
}

void initTwistMove() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_TWIST_SYM; i++) {
        c.setTwist(CU::TwistS2R[i]);
        for (int j = 0; j < CoordCube::N_MOVES; j++) {
            CU::CornMult(c, CU::moveCube[j], d);
            CoordCube::TwistMove[i][j] = static_cast<uint16_t>(d.getTwistSym());
        }
    }
}

void initPermMove() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_PERM_SYM; i++) {
        c.setCPerm(CU::EPermS2R[i]);
        c.setEPerm(CU::EPermS2R[i]);
        for (int j = 0; j < CoordCube::N_MOVES2; j++) {
            CU::CornMult(c, CU::moveCube[Util::ud2std[j]], d);
            CU::EdgeMult(c, CU::moveCube[Util::ud2std[j]], d);
            CoordCube::CPermMove[i][j] = static_cast<uint16_t>(d.getCPermSym());
            CoordCube::EPermMove[i][j] = static_cast<uint16_t>(d.getEPermSym());
        }
    }
}

void initMPermMoveConj() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_MPERM; i++) {
        c.setMPerm(i);
        for (int j = 0; j < CoordCube::N_MOVES2; j++) {
            CU::EdgeMult(c, CU::moveCube[Util::ud2std[j]], d);
            CoordCube::MPermMove[i][j] = static_cast<uint16_t>(d.getMPerm());
        }
        for (int j = 0; j < 16; j++) {
            CU::EdgeConjugate(c, CU::SymMultInv[0][j], d);
            CoordCube::MPermConj[i][j] = static_cast<uint16_t>(d.getMPerm());
        }
    }
}

void initCombPMoveConj() {
    CubieCube c, d;
    for (int i = 0; i < CoordCube::N_COMB; i++) {
        c.setCComb(i % 70);
        // Index i packs the corner combination with the permutation parity: 75 is combination 5
        // with parity 1. Move 0 has its bit set in P2_PARITY_MOVE, so it turns that parity into 0
        // and its entry gets no 70 added.
        const int parity = i / 70;
        for (int j = 0; j < CoordCube::N_MOVES2; j++) {
            CU::CornMult(c, CU::moveCube[Util::ud2std[j]], d);
            CoordCube::CCombPMove[i][j] = static_cast<uint16_t>(
                d.getCComb() + 70 * ((CoordCube::P2_PARITY_MOVE >> j & 1) ^ parity));
        }
        for (int j = 0; j < 16; j++) {
            CU::CornConjugate(c, CU::SymMultInv[0][j], d);
            CoordCube::CCombPConj[i][j] = static_cast<uint16_t>(d.getCComb() + 70 * parity);
        }
    }
}

// Relative cost of the build steps, for progress reporting.
constexpr double kMoveTableShare = 0.05;
// One share for each entry of prunSpecs(), in the same order, since buildTables uses one index for
// both.
constexpr double kPrunShare[5] = {0.12, 0.12, 0.36, 0.05, 0.30};

}  // namespace

namespace detail {

std::shared_mutex& tableMutex() {
    static std::shared_mutex m;
    return m;
}

int level() {
    return levelFlag.load(std::memory_order_acquire);
}
void setLevel(int l, bool masksReady) {
    if (l > 0 && !masksReady) MoveMasks::build();
    levelFlag.store(l, std::memory_order_release);
}

// The class tables must precede the move tables that read them, and initSym must precede both. The
// flag is set last, so a build that throws on a wrong class count is repeated by the next call.
void buildMoveTables() {
    CU::initSym();
    if (moveTablesBuilt) return;
    CU::initPermSym2Raw();
    initPermMove();
    initMPermMoveConj();
    initCombPMoveConj();
    CU::initFlipSym2Raw();
    CU::initTwistSym2Raw();
    initFlipMove();
    initTwistMove();
    initUDSliceMoveConj();
    moveTablesBuilt = true;
}

void buildTables(bool fullInit, const ProgressFn& progress) {
    const char* phase = "building twophase tables";
    report(progress, phase, 0.0);
    buildMoveTables();
    double done = kMoveTableShare;
    report(progress, phase, done);
    const auto prunTables = prunSpecs();
    for (size_t i = 0; i < prunTables.size(); i++) {
        initRawSymPrun(prunTables[i], fullInit);
        done += kPrunShare[i];
        report(progress, phase, std::min(done, 1.0));
    }
    setLevel(fullInit ? 2 : 1);
}

void resetTables() {
    moveTablesBuilt = false;
    for (const PrunSpec& prunTable : prunSpecs())
        std::fill(prunTable.table, prunTable.table + prunTable.words(), 0);
    setLevel(0);
}

}  // namespace detail

void CoordCube::init(bool fullInit) {
    auto satisfied = [fullInit] {
        int l = detail::level();
        return l == 2 || (l == 1 && !fullInit);
    };
    if (satisfied()) return;
    std::unique_lock lock(detail::tableMutex());
    // Another thread may have finished the build while this one waited for the mutex.
    if (satisfied()) return;
    detail::buildTables(fullInit, {});
}

int CoordCube::initLevel() {
    return detail::level();
}

// The edge class frame: corners conjugated by the symmetry between the two frames.
int CoordCube::EPermCCombPIndex(int edge, int esym, int corn, int csym) {
    // SymMultInv[esym][csym] is the symmetry x with x * csym = esym. Equal symmetries give 0, the
    // identity, and leave the corner combination unchanged.
    return edge * N_COMB + CCombPConj[CU::Perm2CombP[corn]][CU::SymMultInv[esym][csym]];
}

int CoordCube::MCPermIndex(int corn, int csym, int mid) {
    return corn * N_MPERM + MPermConj[mid][csym];
}

// Splits each sym-coordinate into class and symmetry, for example 43 into class 5 and symmetry 3,
// and stops as soon as the bound exceeds depth. After a false result, later fields such as slice
// or twistc may still hold values of an earlier cube, so the node must not be moved on.
bool CoordCube::setWithPrun(const CubieCube& cc, int depth) {
    twist = cc.getTwistSym();
    flip = cc.getFlipSym();
    tsym = twist & 7;
    twist >>= 3;
    fsym = flip & 7;
    flip >>= 3;
    prun = prunTF = getPruning(TwistFlipPrun, twistFlipIndex());
    if (prun > depth) return false;
    slice = cc.getUDSlice();
    prunTS = getPruning(UDSliceTwistPrun, twistSliceIndex());
    prunFS = getPruning(UDSliceFlipPrun, flipSliceIndex());
    prun = std::max({prunTF, prunTS, prunFS});
    if (prun > depth) return false;
    // Conjugation maps moves to moves, so the conjugated cube is equally far from the goal.
    // Symmetry 1 is not among the eight behind the twist and flip classes, so its table entry can
    // give a different bound.
    CubieCube pc;
    CU::CornConjugate(cc, 1, pc);
    CU::EdgeConjugate(cc, 1, pc);
    twistc = pc.getTwistSym();
    flipc = pc.getFlipSym();
    prunTFC = getPruning(TwistFlipPrun, conjTwistFlipIndex());
    prun = std::max(prun, prunTFC);
    return prun <= depth;
}

int CoordCube::doMovePrun(const CoordCube& cc, int m, bool /*isPhase1*/) {
    moveCoords(cc, m);
    prunTS = getPruning(UDSliceTwistPrun, twistSliceIndex());
    prunFS = getPruning(UDSliceFlipPrun, flipSliceIndex());
    prunTF = getPruning(TwistFlipPrun, twistFlipIndex());
    prun = std::max({prunTS, prunFS, prunTF});
    return prun;
}

// Changes only twistc, flipc and prunTFC; prun stays as it was, so the caller has to compare the
// returned bound itself.
int CoordCube::doMovePrunConj(const CoordCube& cc, int m) {
    moveConjCoords(cc, m);
    prunTFC = getPruning(TwistFlipPrun, conjTwistFlipIndex());
    return prunTFC;
}

}  // namespace TwoPhase
