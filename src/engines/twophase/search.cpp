/*
 * Solves a cube in two phases by iterative deepening. solution verifies the facelets, prepares up
 * to six views of the cube (three axes, each also inverted) and calls search, which tries growing
 * phase-1 lengths on each view. phase1PreMoves puts optional moves in front, phase1 walks to the
 * phase-2 subgroup, and initPhase2Pre and initPhase2 hand its end to phase2. A found solution
 * lowers solLen, so later ones must be shorter. In search and both phase-1 functions a result of 0
 * means stop. The position is kept in members, which lets next replay the recorded path and go on
 * from there.
 */
#include "engines/twophase/search.h"

#include <algorithm>
#include <mutex>

#include "engines/twophase/move_masks.h"
#include "engines/twophase/table_state.h"
#include "engines/twophase/util.h"

namespace TwoPhase {
namespace {

using CU = CubieCube;
using CC = CoordCube;

// Moves that are not R, F, L or B quarter turns clockwise: the last pre-move must be one.
constexpr int kNotSideQuarter = 0x36FB7;

// Moves a permutation sym-coordinate (class, sym) by phase-2 move m (UD order).
void movePerm(const uint16_t (*table)[CC::N_MOVES2], int& cls, int& sym, int m) {
    // The move is translated into the frame of the class representative before the lookup, and the
    // symmetry the table returns is then combined with the old one.
    const int x = table[cls][CU::SymMoveUD[sym][m]];
    sym = CU::SymMult[x & 0xf][sym];
    cls = x >> 4;
}

// 0 for the cube's own letters, else the check code of the first piece whose stickers do not
// repeat the cube read from them (edges -2, corners -4).
int stickerMismatch(const int8_t* colors, const CubieCube& cc) {
    static constexpr char letters[] = "URFDLB";
    const std::string back = Util::toFaceCube(cc);
    int code = 0;
    for (int i = 0; i < 54; i++) {
        if (back[i] == letters[colors[i]]) continue;
        const int place = i % 9;
        // Odd places on a face are edges. An edge mismatch returns at once, while a corner
        // mismatch is only noted, so an edge later in the string still decides the code.
        if (place % 2 == 1) return -2;
        code = -4;
    }
    return code;
}

}  // namespace

bool Search::isInited() {
    return CC::initLevel() == 2;
}

void Search::init() {
    CC::init(true);
}

int Search::getSkipMoves(uint64_t ssym) {
    int ret = 0;
    // Bit 0 is the identity and is shifted out before the first test.
    for (int i = 1; (ssym >>= 1) != 0; i++)
        if ((ssym & 1) != 0) ret |= CU::firstMoveSym[i];
    return ret;
}

bool Search::pastDeadline() {
    if (!deadline_) return false;
    if (timeUp_) return true;
    // The clock is read on the first call and then once in 64 calls, which keeps the cost per node
    // low.
    if ((clockTick_++ & 63) != 0) return false;
    timeUp_ = Clock::now() >= *deadline_;
    return timeUp_;
}

int Search::verify(std::string_view facelets) {
    // Set first, so that an early return leaves a failed check behind and next refuses to run.
    lastCheck = -1;
    if (facelets.size() != 54) return -1;
    const char center[6] = {facelets[Util::U5], facelets[Util::R5], facelets[Util::F5],
                            facelets[Util::D5], facelets[Util::L5], facelets[Util::B5]};
    int8_t f[54];
    int count = 0;
    for (int i = 0; i < 54; i++) {
        const char* at = std::find(center, center + 6, facelets[i]);
        if (at == center + 6) return -1;
        f[i] = static_cast<int8_t>(at - center);
        // Each colour has its own 4-bit counter, and nine of each give 0x999999. Two centres of
        // the same colour fail as well: find stops at the first, so the other counter stays 0.
        count += 1 << (f[i] << 2);
    }
    if (count != 0x999999) return -1;
    Util::toCubieCube(std::span<const int8_t, 54>(f, 54), cc);
    int check = cc.verify();
    if (check == 0) check = stickerMismatch(f, cc);
    lastCheck = check;
    return check;
}

std::string Search::solution(std::string_view facelets, int maxDepth, int64_t probeMax_,
                             int64_t probeMin_, int verbose_) {
    const int check = verify(facelets);
    if (check != 0) return "Error " + std::to_string(-check);
    // solLen is an exclusive limit: maxDepth 21 gives 22, and solutions must be shorter than that.
    // A negative maxDepth gives 0, so search ends without trying a length.
    solLen = std::clamp(maxDepth, -1, MAX_SEARCH_DEPTH) + 1;
    probe = 0;
    probeMax = probeMax_;
    probeMin = std::min(probeMin_, probeMax_);
    verbose = verbose_;
    best.reset();
    isRec = false;
    timeUp_ = false;
    clockTick_ = 0;

    CC::init(false);
    // Held until the search returns, because the whole search reads the shared tables.
    std::shared_lock lock(detail::tableMutex());
    initSearch();
    return search();
}

std::string Search::next(int64_t probeMax_, int64_t probeMin_, int verbose_) {
    if (lastCheck != 0) return "Error " + std::to_string(lastCheck < 0 ? -lastCheck : 1);
    probe = 0;
    probeMax = probeMax_;
    probeMin = std::min(probeMin_, probeMax_);
    best.reset();
    timeUp_ = false;
    clockTick_ = 0;
    // The recorded path is replayed only if the optimal flag is unchanged; otherwise the search
    // restarts at length 0. This must be compared before verbose is overwritten. solLen is kept,
    // so the next solution must beat the last one.
    isRec = (verbose & OPTIMAL_SOLUTION) == (verbose_ & OPTIMAL_SOLUTION);
    verbose = verbose_;
    std::shared_lock lock(detail::tableMutex());
    return search();
}

void Search::initSearch() {
    // A set bit i skips view i. Self-symmetries make some views repeat others: 0x12 drops views 1
    // and 4, 0x24 drops 2 and 5, and 0x38 drops the three inverses.
    conjMask = (TRY_INVERSE ? 0 : 0x38) | (TRY_THREE_AXES ? 0 : 0x36);
    const uint64_t s = cc.selfSymmetry();
    if ((s >> 16 & 0xffff) != 0) conjMask |= 0x12;
    if ((s >> 32 & 0xffff) != 0) conjMask |= 0x24;
    if ((s >> 48 & 0xffff) != 0) conjMask |= 0x38;
    selfSym = s & 0xffffffffffffULL;
    // Pre-moves are used only while all the inverse views are searched.
    maxPreMoves = conjMask > 7 ? 0 : MAX_PRE_MOVES;
    CubieCube c = cc;
    for (int i = 0; i < 6; i++) {
        urfCubieCube[i] = c;
        urfCoordCube[i].setWithPrun(c, 20);
        c.URFConjugate();
        // Three URF conjugations bring the cube back to its start, so views 3 to 5 are the
        // inverses of views 0 to 2.
        if (i % 3 == 2) c.invCubieCube();
    }
}

std::string Search::search() {
    for (length1 = isRec ? length1 : 0; length1 < solLen; length1++) {
        // Recomputed for each length because solLen may have dropped. With solLen 22 and length1
        // 10, phase 2 may use at most 11 moves.
        maxDep2 = std::min(MAX_DEPTH2, solLen - length1 - 1);
        for (urfIdx = isRec ? urfIdx : 0; urfIdx < 6; urfIdx++) {
            if ((conjMask >> urfIdx & 1) != 0) continue;
            if (phase1PreMoves(maxPreMoves, -30, urfCubieCube[urfIdx],
                               static_cast<int>(selfSym & 0xffff)) == 0)
                return best ? best->toString() : "Error 8";
        }
    }
    return best ? best->toString() : "Error 7";
}

int Search::phase1PreMoves(int maxl, int lm, const CubieCube& cube, int ssym) {
    preMoveLen = maxPreMoves - maxl;
    // During a replay only the recorded pre-move count is entered. The short circuit also keeps
    // the starting lm of -30 out of the shift.
    if (isRec ? depth1 == length1 - preMoveLen
              : (preMoveLen == 0 || (kNotSideQuarter >> lm & 1) == 0)) {
        depth1 = length1 - preMoveLen;
        phase1Cubie[0] = cube;
        valid1 = 0;
        allowShorter = depth1 == MIN_P1LENGTH_PRE && preMoveLen != 0;
        if (nodeUD[depth1 + 1].setWithPrun(cube, depth1) &&
            phase1(nodeUD[depth1 + 1], ssym, depth1, -1) == 0)
            return 0;
    }
    if (maxl == 0 || preMoveLen + MIN_P1LENGTH_PRE >= length1) return 1;

    int skipMoves = getSkipMoves(static_cast<uint64_t>(ssym));
    // The next pre-move would have to be the last one, so moves that cannot end the sequence are
    // barred here.
    if (maxl == 1 || preMoveLen + 1 + MIN_P1LENGTH_PRE >= length1) skipMoves |= kNotSideQuarter;

    lm = lm / 3 * 3;
    for (int m = 0; m < 18; m++) {
        if (m == lm || m == lm - 9 || m == lm + 9) {
            m += 2;
            continue;
        }
        if ((isRec && m != preMoves[maxPreMoves - maxl]) || (skipMoves >> m & 1) != 0) continue;
        // The move goes on the left of the cube, in front of it. Each level writes its own
        // preMoveCubes slot, so the caller's cube survives the recursion.
        CU::CornMult(CU::moveCube[m], cube, preMoveCubes[maxl]);
        CU::EdgeMult(CU::moveCube[m], cube, preMoveCubes[maxl]);
        preMoves[maxPreMoves - maxl] = m;
        if (phase1PreMoves(maxl - 1, m, preMoveCubes[maxl],
                           ssym & static_cast<int>(CU::moveCubeSym[m])) == 0)
            return 0;
    }
    return 1;
}

int Search::phase1(const CoordCube& node, int ssym, int maxl, int lm) {
    if (pastDeadline()) return 0;
    // The subgroup is reached with maxl moves to spare. Unless allowShorter is set, this end is
    // dropped, since a smaller length covers it. Otherwise depth1 is cut to the moves really made
    // and restored afterwards.
    if (node.prun == 0 && maxl < 5) {
        if (!allowShorter && maxl != 0) return 1;
        depth1 -= maxl;
        const int ret = initPhase2Pre();
        depth1 += maxl;
        return ret;
    }
    // The children whose four bounds all stay below maxl, read from the node's own entries: a
    // bound at maxl must go down, one at maxl - 1 must not go up.
    using MoveMasks::Frame;
    const uint32_t tsWord = MoveMasks::UDSliceTwist[node.twistSliceIndex()];
    const uint32_t fsWord = MoveMasks::UDSliceFlip[node.flipSliceIndex()];
    const uint32_t tfWord = MoveMasks::TwistFlip[node.twistFlipIndex()];
    const uint32_t tfcWord = MoveMasks::TwistFlip[node.conjTwistFlipIndex()];
    const MoveMasks::Masks ts = MoveMasks::decode(tsWord, Frame::Plain, node.tsym);
    const MoveMasks::Masks fs = MoveMasks::decode(fsWord, Frame::Plain, node.fsym);
    const MoveMasks::Masks tf = MoveMasks::decode(tfWord, Frame::Plain, node.tsym);
    const MoveMasks::Masks tfc = MoveMasks::decode(tfcWord, Frame::Conj, node.twistc & 7);
    uint32_t take = ~static_cast<uint32_t>(getSkipMoves(static_cast<uint64_t>(ssym)));
    auto limit = [&take, maxl](int bound, const MoveMasks::Masks& masks) {
        if (bound == maxl)
            take &= masks.down;
        else if (bound == maxl - 1)
            take &= masks.notUp;
        else if (bound > maxl)
            take = 0;
    };
    limit(node.prunTS, ts);
    limit(node.prunFS, fs);
    limit(node.prunTF, tf);
    limit(node.prunTFC, tfc);
    if ((take & 0x3ffff) == 0) return 1;
    // down implies notUp: a child's bound is one less, the same, or one more.
    auto after = [](int bound, const MoveMasks::Masks& masks, int m) {
        // With bound 6, a lowering move has both bits set and gives 5, an equal one has only notUp
        // and gives 6, and a raising one gives 7.
        return bound + 1 - static_cast<int>((masks.down >> m & 1) + (masks.notUp >> m & 1));
    };

    // Every child first, so that the table words of all of them load together.
    std::array<CoordCube, 18>& kids = children[maxl];
    int kidMoves[18];
    int count = 0;
    for (int axis = 0; axis < 18; axis += 3) {
        // Turning the same face twice is pointless, and opposite faces commute, so only one order
        // is kept: D may follow U, but U may not follow D.
        if (axis == lm || axis == lm - 9) continue;
        for (int m = axis; m < axis + 3; m++) {
            if ((take >> m & 1) == 0) continue;
            CoordCube& kid = kids[count];
            kidMoves[count++] = m;
            kid.moveCoords(node, m);
            kid.moveConjCoords(node, m);
            kid.prunTS = after(node.prunTS, ts, m);
            kid.prunFS = after(node.prunFS, fs, m);
            kid.prunTF = after(node.prunTF, tf, m);
            kid.prunTFC = after(node.prunTFC, tfc, m);
            kid.prun = std::max({kid.prunTS, kid.prunFS, kid.prunTF});
            __builtin_prefetch(&MoveMasks::UDSliceTwist[kid.twistSliceIndex()]);
            __builtin_prefetch(&MoveMasks::UDSliceFlip[kid.flipSliceIndex()]);
            __builtin_prefetch(&MoveMasks::TwistFlip[kid.twistFlipIndex()]);
            __builtin_prefetch(&MoveMasks::TwistFlip[kid.conjTwistFlipIndex()]);
        }
    }
    for (int k = 0; k < count; k++) {
        const int m = kidMoves[k];
        // Replaying a recorded path (next): only its move, until the path's end is reached.
        if (isRec && m != move[depth1 - maxl]) continue;
        move[depth1 - maxl] = m;
        // phase1Cubie is correct only up to the earliest changed move; initPhase2Pre rebuilds from
        // there.
        valid1 = std::min(valid1, depth1 - maxl);
        const int ret =
            phase1(kids[k], ssym & static_cast<int>(CU::moveCubeSym[m]), maxl - 1, m / 3 * 3);
        // A result of 2 means phase 2 was tried from here, including with this last quarter turn
        // reversed, so the other turns of the face need no visit of their own.
        if (ret == 0) return 0;
        // The other powers of this face are passed over.
        if (ret >= 2)
            while (k + 1 < count && kidMoves[k + 1] / 3 == m / 3) k++;
    }
    return 1;
}

int Search::initPhase2Pre() {
    isRec = false;
    // Once a solution is known, probeMin probes are enough; without one the search may go on to
    // probeMax.
    if (probe >= (best ? probeMin : probeMax)) return 0;
    if (deadline_ && Clock::now() >= *deadline_) {
        timeUp_ = true;
        return 0;
    }
    ++probe;

    for (int i = valid1; i < depth1; i++) {
        CU::CornMult(phase1Cubie[i], CU::moveCube[move[i]], phase1Cubie[i + 1]);
        CU::EdgeMult(phase1Cubie[i], CU::moveCube[move[i]], phase1Cubie[i + 1]);
    }
    valid1 = depth1;

    const CubieCube& end = phase1Cubie[depth1];
    int p2corn = end.getCPermSym();
    int p2csym = p2corn & 0xf;
    p2corn >>= 4;
    int p2edge = end.getEPermSym();
    int p2esym = p2edge & 0xf;
    p2edge >>= 4;
    int p2mid = end.getMPerm();
    int edgei = CU::getPermSymInv(p2edge, p2esym, false);
    int corni = CU::getPermSymInv(p2corn, p2csym, true);

    const int lastMove = depth1 == 0 ? -1 : move[depth1 - 1];
    const int lastPre = preMoveLen == 0 ? -1 : preMoves[preMoveLen - 1];
    // Swaps a quarter turn with its reverse and leaves half turns alone: 3 becomes 5, 4 stays 4.
    auto flipped = [](int m) { return m / 3 * 3 + 2 - m % 3; };

    // A last quarter turn X of phase 1 may end as X' instead: the cube times X2.
    auto switchLast = [&] {
        const int m = Util::std2ud[lastMove / 3 * 3 + 1];
        p2mid = CC::MPermMove[p2mid][m];
        movePerm(CC::CPermMove, p2corn, p2csym, m);
        movePerm(CC::EPermMove, p2edge, p2esym, m);
        corni = CU::getPermSymInv(p2corn, p2csym, true);
        edgei = CU::getPermSymInv(p2edge, p2esym, false);
        move[depth1 - 1] = flipped(move[depth1 - 1]);
    };
    // Likewise the last pre-move, which acts on the inverse: X2 times the cube.
    auto switchPre = [&] {
        // A move in front of the cube is a move behind its inverse. So the half turn is applied to
        // the inverse coordinates, and the forward ones are then derived from them.
        const int m = Util::std2ud[lastPre / 3 * 3 + 1];
        p2mid = CU::MPermInv[CC::MPermMove[CU::MPermInv[p2mid]][m]];
        int ecls = edgei >> 4, esym = edgei & 0xf, ccls = corni >> 4, csym = corni & 0xf;
        movePerm(CC::EPermMove, ecls, esym, m);
        movePerm(CC::CPermMove, ccls, csym, m);
        const int edge = CU::getPermSymInv(ecls, esym, false);
        const int corn = CU::getPermSymInv(ccls, csym, true);
        p2edge = edge >> 4;
        p2esym = edge & 0xf;
        p2corn = corn >> 4;
        p2csym = corn & 0xf;
        edgei = ecls << 4 | esym;
        corni = ccls << 4 | csym;
        preMoves[preMoveLen - 1] = flipped(preMoves[preMoveLen - 1]);
    };

    // Variants as bits: 1 the last phase-1 move switched, 2 the last pre-move switched.
    const bool canLast = depth1 > 0 && lastMove % 3 != 1;
    // No quarter-turn test is needed, because phase1PreMoves lets only quarter turns end the
    // pre-moves.
    const bool canPre = preMoveLen > 0;
    bool pending[4];
    for (int v = 0; v < 4; v++) pending[v] = ((v & 1) == 0 || canLast) && ((v & 2) == 0 || canPre);
    // Neighbours in this order differ in one bit, so a full pass needs one switch per step.
    static constexpr int order[4] = {0, 1, 3, 2};
    int current = 0;
    int ret = 0;
    for (int v : order) {
        if (!pending[v]) continue;
        pending[v] = false;
        if (((current ^ v) & 1) != 0) switchLast();
        if (((current ^ v) & 2) != 0) switchPre();
        current = v;
        ret = initPhase2(p2corn, p2csym, p2edge, p2esym, p2mid, edgei, corni);
        // A half turn changes the distance by at most 1, and the variants are at most two half
        // turns apart. An excess of 3 therefore rules out all of them.
        if (ret == 0 || ret > 2) break;
        // Over the limit by 2: a variant one half turn away cannot reach it.
        if (ret == 2)
            for (int w = 0; w < 4; w++)
                if (w == (v ^ 1) || w == (v ^ 2)) pending[w] = false;
    }
    // The original moves are put back because phase1 and a later replay compare against the
    // recorded path.
    if ((current & 1) != 0) move[depth1 - 1] = lastMove;
    if ((current & 2) != 0) preMoves[preMoveLen - 1] = lastPre;
    return ret == 0 ? 0 : 2;
}

int Search::initPhase2(int p2corn, int p2csym, int p2edge, int p2esym, int p2mid, int edgei,
                       int corni) {
    // Three lower bounds, the first taken on the inverse cube; the largest decides. A positive
    // return other than 1 is the number of moves over the limit.
    const int prun = std::max(
        {CC::getPruning(CC::EPermCCombPPrun,
                        CC::EPermCCombPIndex(edgei >> 4, edgei & 0xf, corni >> 4, corni & 0xf)),
         CC::getPruning(CC::EPermCCombPPrun, CC::EPermCCombPIndex(p2edge, p2esym, p2corn, p2csym)),
         CC::getPruning(CC::MCPermPrun, CC::MCPermIndex(p2corn, p2csym, p2mid))});
    if (prun > maxDep2) return prun - maxDep2;

    int depth2;
    for (depth2 = maxDep2; depth2 >= prun; depth2--) {
        const int ret = phase2(p2edge, p2esym, p2corn, p2csym, p2mid, depth2, depth1, 10);
        if (ret < 0) break;
        // phase2 returns the moves it did not need: with depth2 10 and 2 left over, the real
        // length is 8, and the loop goes on with 7.
        depth2 -= ret;
        Util::Solution sol(verbose, urfIdx, depth1);
        for (int i = 0; i < depth1 + depth2; i++) sol.appendSolMove(move[i]);
        // Pre-moves were put in front one by one, so they are undone last, in reverse order.
        for (int i = preMoveLen - 1; i >= 0; i--) sol.appendSolMove(preMoves[i]);
        solLen = sol.length;
        best = std::move(sol);
    }
    // The two differ only if a solution was found, as a failed first try breaks out before the
    // decrement.
    if (depth2 != maxDep2) {
        maxDep2 = std::min(MAX_DEPTH2, solLen - length1 - 1);
        return probe >= probeMin ? 0 : 1;
    }
    return 1;
}

int Search::phase2(int edge, int esym, int corn, int csym, int mid, int maxl, int depth, int lm) {
    // Solved: the count of unused moves goes back up. Negative results mean failure, and lower
    // ones say how far out of reach the node is.
    if (edge == 0 && corn == 0 && mid == 0) return maxl;
    const int moveMask = Util::ckmv2bit[lm];
    for (int m = 0; m < 10; m++) {
        if ((moveMask >> m & 1) != 0) {
            m += 0x42 >> m & 3;
            continue;
        }
        const int midx = CC::MPermMove[mid][m];
        int cornx = corn, csymx = csym, edgex = edge, esymx = esym;
        movePerm(CC::CPermMove, cornx, csymx, m);
        movePerm(CC::EPermMove, edgex, esymx, m);
        const int edgei = CU::getPermSymInv(edgex, esymx, false);
        const int corni = CU::getPermSymInv(cornx, csymx, true);

        int prun =
            CC::getPruning(CC::EPermCCombPPrun,
                           CC::EPermCCombPIndex(edgei >> 4, edgei & 0xf, corni >> 4, corni & 0xf));
        // A child at distance prun puts this node at prun - 1 or more, which is over maxl, so no
        // move can help. With maxl 3 and prun 6 the result is -2.
        if (prun > maxl + 1) return maxl - prun + 1;
        if (prun >= maxl) {
            // prun is maxl or maxl + 1 here. An excess of 0 masks the skip to nothing, while -1
            // has all bits set and skips the face, whose other turns are at most one move closer.
            m += 0x42 >> m & 3 & (maxl - prun);
            continue;
        }
        prun = std::max(
            CC::getPruning(CC::MCPermPrun, CC::MCPermIndex(cornx, csymx, midx)),
            CC::getPruning(CC::EPermCCombPPrun, CC::EPermCCombPIndex(edgex, esymx, cornx, csymx)));
        if (prun >= maxl) {
            m += 0x42 >> m & 3 & (maxl - prun);
            continue;
        }
        const int ret = phase2(edgex, esymx, cornx, csymx, midx, maxl - 1, depth + 1, m);
        if (ret >= 0) {
            // Moves are written only on the way back from a solution, so a failed try leaves no
            // trace in move.
            move[depth] = Util::ud2std[m];
            return ret;
        }
        // Below -2 the child is so far off that this node is out of reach as well, so the loop
        // ends. At -2 only the other turns of the same face are ruled out.
        if (ret < -2) break;
        if (ret < -1) m += 0x42 >> m & 3;
    }
    return -1;
}

}  // namespace TwoPhase
