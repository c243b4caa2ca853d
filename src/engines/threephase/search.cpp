/*
 * Solves a 4x4x4 by three depth-limited searches that reduce it to a 3x3x3, then hands the reduced
 * cube to the two-phase solver. doSearch runs the stages in a fixed order: phase1 leaves the
 * lowest-valued cubes in p1sols, phase2 extends them into arr2, phase3 extends those into reduced
 * move lists, and lastStage replays a list and appends the 3x3x3 moves. The searches share member
 * state (c1, the move arrays, the current lengths), so one instance handles one solve at a time. A
 * search function returns true to unwind its whole recursion, and NotFound thrown by countNode
 * does the same from any depth.
 */
#include "engines/threephase/search.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <unordered_set>

#include "base/log.h"
#include "engines/threephase/center1.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"
#include "engines/twophase/search.h"

namespace ThreePhase {
namespace {

// Orders by moves made so far plus a lower bound on the next phase. It is used with stable sorts,
// so equal values keep the order in which they were found.
bool byValue(const FullCube& a, const FullCube& b) {
    return a.value < b.value;
}

// CPU time of the calling thread only; doSearch uses just the differences between two readings.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Probe bound of one 3x3x3 stage.
constexpr std::int64_t kLastStageProbes = 1000000;

}  // namespace

std::atomic<bool> Search::inited{false};

// The reversed subtraction puts the largest value on top of the heap, so Offer throws out the
// worst item. With 30 on top and a new item of 28, the comparison gives 2 and the new item takes
// its place.
Search::Search()
    : p1sols(PHASE2_ATTEMPTS,
             [](const FullCube& a, const FullCube& b) { return b.value - a.value; }),
      arr2(PHASE2_SOLUTIONS),
      search333(std::make_unique<TwoPhase::Search>()) {}

Search::~Search() = default;

// readCube throws on bad stickers before the search starts, so doSearch only ever sees a cube made
// of real pieces.
std::string Search::Solution(const std::string& facelet) {
    c = readCube(facelet);
    doSearch();
    return solution;
}

// The phase index counts from zero, so index 2 is phase 3. shouldStop is asked once in 4096 nodes
// to keep its cost low. The last test only limits the hunt for further phase-3 solutions, and
// phase3 catches that exception when it already holds one.
void Search::countNode(int phase) {
    phaseNodes[phase]++;
    if (++nodes > maxNodes) throw NotFound("the 4x4x4 search exceeded its work bound");
    if ((nodes & 4095) == 0 && shouldStop && shouldStop()) throw NotFound("the solve was stopped");
    if (phase == 2 && phaseNodes[2] > phase3Bound_) throw NotFound("enough phase-3 work");
}

void Search::doSearch() {
    init();
    solution.clear();
    nodes = 0;
    phaseNodes = {};
    phaseLengths = {};
    // The size of arr2 is also the stop condition of phase 2: init3 ends the search when the last
    // slot is filled. Clamping comes before the cast so that a negative setting cannot become a
    // huge size.
    arr2.resize(static_cast<size_t>(std::clamp(phase2Solutions, 1, MAX_PHASE2_SOLUTIONS)));
    const double t0 = threadCpuMs();
    phase1();
    const double t1 = threadCpuMs();
    phase2();
    const double t2 = threadCpuMs();
    reduced_ = phase3();
    reducedTotals_.assign(reduced_.size(), 0);
    reducedCubes = static_cast<int>(reduced_.size());
    const double t3 = threadCpuMs();
    using Clock = TwoPhase::Search::Clock;
    const Clock::time_point stageStart = Clock::now();
    int best = 0;
    for (size_t k = 0; k < reduced_.size(); k++) {
        const Phase3Solution& p3 = reduced_[k];
        // A later candidate is kept only when its whole solution is shorter.
        const int room = best == 0 ? 21 : std::min(21, best - 1 - p3.length);
        // With a best of 45 and a reduction of 30 moves, the stage may use 14, giving 44 at most.
        // A reduction of 45 leaves -1 and is skipped.
        if (room < 0) continue;
        // The time left is shared by the candidates left: one that fails fast leaves its
        // share to the others.
        double share = 0;
        if (lastStageBudgetMs > 0) {
            const double spent =
                std::chrono::duration<double, std::milli>(Clock::now() - stageStart).count();
            // With 300 ms in all, 100 spent and two candidates left, this one gets 100 ms.
            share = (lastStageBudgetMs - spent) / static_cast<double>(reduced_.size() - k);
            // Running out of time ends the loop only once a solution exists. Until then the share
            // is raised to 0 below, which makes lastStage work without a deadline.
            if (share <= 0 && best != 0) break;
        }
        // After the first solution, a candidate gets the probes the first one searched on
        // with: enough to find a shorter stage where one is easy to find.
        const std::int64_t probes = best == 0 ? kLastStageProbes : lastStageProbeMin;
        int stageLength = 0;
        std::string text =
            lastStage(p3, *search333, room, std::max(share, 0.0), probes, stageLength);
        // While nothing is solved yet, a stage that failed, perhaps on its time share, is tried
        // again with no deadline and the full probe bound.
        if (text.empty() && best == 0)
            text = lastStage(p3, *search333, 21, 0, kLastStageProbes, stageLength);
        if (text.empty()) continue;
        // Counted on the finished text, so turns that merge where two phases meet can make it
        // shorter than p3.length + stageLength.
        const int length = countMoves(text);
        reducedTotals_[k] = length;
        if (best == 0 || length < best) {
            best = length;
            solution = std::move(text);
            totlen = length;
            const FullCube& item = arr2[p3.item];
            // p3.length runs through all three phases, so phase 3 alone is the difference: 30 in
            // all after 8 and 12 gives 10.
            phaseLengths = {item.length1, item.length2, p3.length - item.length1 - item.length2,
                            stageLength};
        }
    }
    phaseCpuMs = {t1 - t0, t2 - t1, t3 - t2, threadCpuMs() - t3};
}

int Search::reducedLength(int k) const {
    return reduced_.at(static_cast<size_t>(k)).length;
}

int Search::reducedTotal(int k) const {
    return reducedTotals_.at(static_cast<size_t>(k));
}

// Uses a 3x3x3 solver of its own and only reads the members, which is what lets several threads
// call it at once. An index out of range makes at() throw.
std::string Search::finishReduced(int k, int maxLength333, double budgetMs) const {
    TwoPhase::Search stage;
    int stageLength = 0;
    return lastStage(reduced_.at(static_cast<size_t>(k)), stage, maxLength333, budgetMs,
                     kLastStageProbes, stageLength);
}

// Each of the three axes is tried as the one to gather. s[a] packs a symmetry class above six bits
// of symmetry index: 1289 means class 20, symmetry 9. p[a] is the lower bound for that class.
void Search::phase1() {
    std::array<int, 3> s, p;
    for (int a = 0; a < 3; a++) {
        Center1 centres(c.getCenter(), a);
        s[a] = centres.getsym();
        if (s[a] < 0) throw InvalidCube("the centres of an axis are not eight");
        p[a] = Center1::csprun[s[a] >> 6];
    }
    p1SolsCnt = 0;
    arr2idx = 0;
    p1sols.Clear();
    // Iterative deepening from the smallest bound: all solutions of one length come before longer
    // ones, until init2 reports that enough have been seen. The previous group of -1 forbids
    // nothing at the root.
    for (length1 = std::min({p[0], p[1], p[2]}); length1 <= MAX_LENGTH1; length1++) {
        if (length1 >= p[2] && search1(s[2] >> 6, s[2] & 63, length1, -1, 0)) break;
        if (length1 >= p[0] && search1(s[0] >> 6, s[0] & 63, length1, -1, 0)) break;
        if (length1 >= p[1] && search1(s[1] >> 6, s[1] & 63, length1, -1, 0)) break;
    }
}

// Searches on class representatives while move1 records the moves of the real cube. A path that
// reaches class 0 with one to four moves to spare is dropped, since the goal was met by a shorter
// path.
bool Search::search1(int ct, int sym, int maxl, int lm, int depth) {
    countNode(0);
    if (ct == 0 && maxl < 5) return maxl == 0 && init2(sym);
    for (int g = 0; g < Center1::N_MOVES1; g += 3) {
        // lm is the first move of the previous group. After Uw (18) the groups 18, 9 and 0 are
        // skipped, so turns of one axis are not tried in several orders.
        if (g == lm || g == lm - 9 || g == lm - 18) continue;
        for (int mv = g; mv < g + 3; mv++) {
            // symmove translates the real move into the frame of the representative; symmult below
            // combines the old symmetry with the one this step adds.
            const int v = Center1::ctsmv[ct][Center1::symmove[sym][mv]];
            const int n = v >> 6;
            const int d = Center1::csprun[n];
            // After this move maxl - 1 moves remain, so the bound must be strictly below maxl. If
            // it is above maxl, the other powers are one turn away and can lower it by one at
            // most, so the group is left.
            if (d < maxl) {
                move1[depth] = mv;
                if (search1(n, Center1::symmult[sym][v & 63], maxl - 1, g, depth + 1)) return true;
            } else if (d > maxl) {
                break;
            }
        }
    }
    return false;
}

// Replays the phase-1 path on the real cube and brings the gathered centres to R and L, where
// phase 2 expects them.
bool Search::init2(int sym) {
    using namespace Moves;
    c1.copy(c);
    for (int i = 0; i < length1; i++) c1.move(move1[i]);
    switch (Center1::finish[sym]) {
        case 12869:  // gathered on F and B: turn them to R and L
            // Opposite wide turns in opposite directions rotate the whole cube, so they are not
            // added to length1. They take the two spare slots of move1: 13 + 2 = 15.
            c1.move(ux1);
            c1.move(dx3);
            move1[length1] = ux1;
            move1[length1 + 1] = dx3;
            sym = 34;
            add1 = true;
            break;
        case 0:  // gathered on U and D
            c1.move(fx1);
            c1.move(bx3);
            move1[length1] = fx1;
            move1[length1 + 1] = bx3;
            sym = 19;
            add1 = true;
            break;
        default:  // already on R and L
            add1 = false;
            sym = 0;
            break;
    }
    // Must come after the rotation above, because the phase-2 coordinates are read from the turned
    // cube.
    ct2.set(c1.getCenter(), c1.getEdge().getParity());
    c1.length1 = length1;
    c1.value = length1 + Center2::ctprun[ct2.getct() * Center2::N_RL + ct2.getrl()];
    c1.sym = sym;
    c1.add1 = add1;
    p1SolsCnt++;
    // The queue stores its own copy, so c1 is free for the next leaf.
    p1sols.Offer(c1, PHASE2_ATTEMPTS);
    return p1SolsCnt == PHASE1_SOLUTIONS;
}

void Search::phase2() {
    auto& items = p1sols.ToArray();
    const int count = p1sols.Count();
    if (count == 0) throw NotFound("phase 1 found no solution");
    std::stable_sort(items.begin(), items.begin() + count, byValue);
    // The phase-2 start of each item depends on the item only.
    std::vector<std::pair<int, int>> starts(static_cast<size_t>(count));
    for (int k = 0; k < count; k++) {
        ct2.set(items[k].getCenter(), items[k].getEdge().getParity());
        starts[static_cast<size_t>(k)] = {ct2.getct(), ct2.getrl()};
    }
    // j is the length through phase 2 plus nothing left to do, tried in rising order, while limit
    // caps phase 2 itself. For j = 20 and length1 = 8, phase 2 would need 12 moves, so it waits
    // until limit reaches 12.
    for (int limit = 9;; limit++) {
        bool excluded = false;
        for (int j = items[0].value; j < 100; j++) {
            for (int k = 0; k < count; k++) {
                const FullCube& item = items[k];
                if (item.value > j) break;
                const int len2 = j - item.length1;
                if (len2 > limit || len2 > MAX_LENGTH2) {
                    // Remembers that a wider limit could still admit something; lengths above
                    // MAX_LENGTH2 never can, as move2 has no room for them.
                    excluded = excluded || len2 <= MAX_LENGTH2;
                    continue;
                }
                c1.copy(item);
                length1 = item.length1;
                length2 = len2;
                const auto [ct, rl] = starts[static_cast<size_t>(k)];
                // A new item starts from other wings, so none of the cached positions after the
                // first may be reused.
                edge2[0].copy(c1.getEdge());
                valid2 = 0;
                if (search2(ct, rl, length2, Moves::N_MOVES2, 0)) return;
            }
        }
        if (!excluded) break;
    }
    // Ending with arr2 only partly filled is fine; phase 3 needs one candidate at least.
    if (arr2idx == 0) throw NotFound("phase 2 found no solution");
}

bool Search::search2(int ct, int rl, int maxl, int lm, int depth) {
    countNode(1);
    // With ct at 0 the pruning index is rl alone, so this asks that both coordinates be at their
    // goal exactly when the moves are used up.
    if (ct == 0 && maxl == 0 && Center2::ctprun[rl] == 0) return init3();
    for (int i = 0; i < Center2::N_PRUN_MOVES; i++) {
        if (Moves::ckmv2[lm][i]) {
            // The loop's own increment then steps to the first move of the next group.
            i = Moves::skipAxis2[i];
            continue;
        }
        const int rlx = Center2::rlmv[rl][i];
        const int ctx = Center2::ctmv[ct][i];
        const int d = Center2::ctprun[ctx * Center2::N_RL + rlx];
        if (d < maxl) {
            move2[depth] = Moves::move2std[i];
            // The move at this depth changes, so the cached wings after it are stale. This has to
            // happen before the recursion, whose leaf relies on valid2.
            valid2 = std::min(valid2, depth);
            if (search2(ctx, rlx, maxl - 1, i, depth + 1)) return true;
        } else if (d > maxl) {
            i = Moves::skipAxis2[i];
        }
    }
    return false;
}

bool Search::init3() {
    // The wings along the current path, kept from the last leaf as far as the paths agree:
    // most leaves fail this check.
    for (; valid2 < length2; valid2++) {
        // If the last leaf had 10 moves and the new path first differs at depth 8, only the last
        // two moves are replayed.
        edge2[valid2 + 1].copy(edge2[valid2]);
        edge2[valid2 + 1].move(move2[valid2]);
    }
    // Tests the wings alone before the whole cube is copied and moved. Returning false sends
    // search2 on to its next path.
    if (!edge2[length2].checkEdge()) return false;
    c2.copy(c1);
    for (int i = 0; i < length2; i++) c2.move(move2[i]);
    if (!c2.checkEdge()) return false;
    const int p = e12.set(c2.getEdge());
    ct3.set(c2.getCenter(), p ^ c2.getCorner().getParity());
    const int e = Edge3::getprun(e12.getsym());
    FullCube& slot = arr2[arr2idx];
    slot.copy(c2);
    // The same moves must solve centres and wings, so the larger of the two bounds is still a
    // lower bound: 8 + 11 + max(9, 7) = 28.
    slot.value = length1 + length2 + std::max(e, static_cast<int>(Center3::prun[ct3.getct()]));
    slot.length2 = length2;
    arr2idx++;
    return arr2idx == static_cast<int>(arr2.size());
}

// Raises the whole length l step by step over the candidates sorted by value. Once one solution is
// found, the search finishes that length and stops, so all solutions collected have the same
// length.
std::vector<Search::Phase3Solution> Search::phase3() {
    std::stable_sort(arr2.begin(), arr2.begin() + arr2idx, byValue);
    const int count = arr2idx;
    // The start of each candidate's phase 3 depends on the candidate only.
    struct Start {
        bool known = false;
        bool solved = false;
        int ct = 0, edge = 0, prun = 0;
    };
    std::vector<Start> starts(static_cast<size_t>(count));
    found3_.clear();
    reducedSeen_.clear();
    wanted3_ = static_cast<size_t>(std::max(1, candidates));
    // No bound applies before the first solution. If that one took 40000 nodes and phase3Extra is
    // 1, the bound becomes 80000 and the next node past it ends the phase.
    phase3Bound_ = std::numeric_limits<long>::max();
    // The handler also receives the NotFound of the total work bound and of shouldStop, so
    // solutions already found survive those too.
    try {
        for (int limit = 13;; limit++) {
            bool excluded = false;
            for (int l = arr2[0].value; l < 100; l++) {
                if (!found3_.empty() && l > found3_.front().length) return found3_;
                for (int m = 0; m < count; m++) {
                    FullCube& cand = arr2[m];
                    if (cand.value > l) break;
                    Start& s = starts[static_cast<size_t>(m)];
                    if (s.solved) continue;
                    const int maxl = l - cand.length1 - cand.length2;
                    if (maxl > limit || maxl > MAX_LENGTH3) {
                        excluded = excluded || maxl <= MAX_LENGTH3;
                        continue;
                    }
                    if (!s.known) {
                        const int p = e12.set(cand.getEdge());
                        ct3.set(cand.getCenter(), p ^ cand.getCorner().getParity());
                        s.ct = ct3.getct();
                        s.edge = e12.get(10);
                        s.prun = Edge3::getprun(e12.getsym());
                        s.known = true;
                    }
                    item3_ = m;
                    length3_ = l;
                    itemFound3_ = 0;
                    if (s.prun <= maxl) {
                        const size_t before = found3_.size();
                        // The result is not needed: growth of found3_ shows whether this candidate
                        // gave a solution, even when the search ran on without reaching its quota.
                        search3(s.edge, s.ct, s.prun, maxl, Moves::N_MOVES3, 0);
                        s.solved = found3_.size() > before;
                        // More candidates may cost as much again as the first did.
                        if (before == 0 && s.solved)
                            phase3Bound_ = phaseNodes[2] * (1 + phase3Extra);
                        if (found3_.size() >= wanted3_) return found3_;
                    }
                }
            }
            if (!found3_.empty()) return found3_;
            if (!excluded) throw NotFound("phase 3 found no solution");
        }
    } catch (const NotFound&) {
        // The work bound ended the search for more candidates: finish the ones found.
        if (found3_.empty()) throw;
    }
    return found3_;
}

bool Search::search3(int edge, int ct, int prun, int maxl, int lm, int depth) {
    countNode(2);
    if (maxl == 0) {
        if (edge != 0 || ct != 0) return false;
        // Several solutions of one candidate end differently: each is a 3x3x3 stage of its own,
        // unless another path led to the same reduced cube.
        Phase3Solution p3{item3_, length3_, move3};
        // A duplicate returns false, so it uses up neither the candidate's quota nor the number
        // wanted.
        if (!reducedSeen_.insert(reducedKey(p3)).second) return false;
        found3_.push_back(p3);
        return ++itemFound3_ >= solutionsPerItem || found3_.size() >= wanted3_;
    }
    // Each depth has its own slot, because the loops below still read it after deeper calls
    // return. maxl starts at 20 at most and is 0 at depth 20, so the index stays within the array.
    Edge3& here = tempe[depth];
    here.set(edge);
    // First the moves the centres allow, with the pairing coordinate each leads to; their
    // pruning entries are fetched ahead, as the table is far larger than the caches.
    std::array<int, Center3::N_PRUN_MOVES> ctOf, symOf;
    for (int i = 0; i < Center3::N_PRUN_MOVES; i++) {
        if (Moves::ckmv3[lm][i]) {
            // Never used as an index: the second loop makes the same test before it reads ctOf.
            ctOf[i] = -1;
            continue;
        }
        ctOf[i] = Center3::ctmove[ct][i];
        // symOf[i] stays unset here; the second loop rejects the move on the same bound before
        // reading it.
        if (Center3::prun[ctOf[i]] >= maxl) continue;
        // The low three bits of v are a symmetry and the rest a class: 43 is class 5, symmetry 3.
        // The second lookup applies that symmetry along with the move.
        const int v = Edge3::raw2sym[Edge3::getmvrot(here.edge, i << 3, 4)];
        symOf[i] = (v >> 3) * Edge3::N_RAW +
                   Edge3::getmvrot(here.edge, (i << 3) | (v & 7), 10) % Edge3::N_RAW;
        __builtin_prefetch(&Edge3::eprun[static_cast<size_t>(symOf[i]) >> 4]);
    }
    for (int i = 0; i < Center3::N_PRUN_MOVES; i++) {
        if (Moves::ckmv3[lm][i]) {
            i = Moves::skipAxis3[i];
            continue;
        }
        const int ctx = ctOf[i];
        const int d = Center3::prun[ctx];
        if (d >= maxl) {
            if (i <= 13 && d > maxl) i = Moves::skipAxis3[i];
            continue;
        }
        // The pruning lookup takes the bound of the current node, so prun must belong to exactly
        // this edge coordinate; d2 is passed down for the same reason.
        const int d2 = Edge3::getprun(symOf[i], prun);
        if (d2 >= maxl) {
            if (i <= 13 && d2 > maxl) i = Moves::skipAxis3[i];
            continue;
        }
        const int edgex = Edge3::getmvrot(here.edge, i << 3, 10);
        // Stores an index into move3std, unlike move1 and move2, which hold move numbers.
        move3[depth] = i;
        if (search3(edgex, ctx, d2, maxl - 1, i, depth + 1)) return true;
    }
    return false;
}

// Rebuilds the cube from its arr2 slot, so it is valid only until the next solve refills arr2.
// Only length3 entries of p3.moves are played; the ones behind them are leftovers of other paths.
FullCube Search::reducedCube(const Phase3Solution& p3) const {
    FullCube cube;
    cube.copy(arr2[p3.item]);
    cube.length3 = p3.length - cube.length1 - cube.length2;
    for (int f = 0; f < cube.length3; f++) cube.move(Moves::move3std[p3.moves[f]]);
    return cube;
}

std::string Search::reducedKey(const Phase3Solution& p3) const {
    std::string facelet = reducedCube(p3).to333Facelet();
    // Colours named by the face whose centre has them: the 3x3x3 stage sees the same cube.
    char faceOf[256] = {};
    // Sticker 9f + 4 is the centre of face f. If the front centre, sticker 22, shows R, every R
    // becomes F in the key.
    for (int f = 0; f < 6; f++)
        faceOf[static_cast<unsigned char>(facelet[9 * f + 4])] = "URFDLB"[f];
    for (char& ch : facelet) ch = faceOf[static_cast<unsigned char>(ch)];
    return facelet;
}

std::string Search::lastStage(const Phase3Solution& p3, TwoPhase::Search& stage, int maxLength333,
                              double budgetMs, std::int64_t probeMax, int& stageLength) const {
    FullCube cube = reducedCube(p3);
    const std::string facelet = cube.to333Facelet();
    // Keeps the minimum from exceeding the maximum when a caller allows fewer probes than
    // lastStageProbeMin.
    std::int64_t probeMin = std::min(lastStageProbeMin, probeMax);
    if (budgetMs > 0) {
        using Clock = TwoPhase::Search::Clock;
        stage.setDeadline(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double, std::milli>(budgetMs)));
        probeMin = probeMax;  // search on for shorter ones until the time is up
    } else {
        // The solver object is reused between candidates, so a deadline left from an earlier call
        // has to be cleared.
        stage.setDeadline(std::nullopt);
    }
    const std::string result = stage.solution(facelet, maxLength333, probeMax, probeMin, 0);
    // No solution within the length, the probes or the time: not a better candidate.
    if (result == "Error 7" || result == "Error 8") return "";
    // Other errors mean the solver did not accept the cube. They end the whole solve, while an
    // empty text only drops this candidate.
    if (result.starts_with("Error")) {
        base::log(base::LogLevel::Debug, result);
        base::log(base::LogLevel::Debug, cube.to444Facelet());
        base::log(base::LogLevel::Debug, facelet);
        throw NotFound("the 3x3x3 stage rejected the reduced cube: " + result);
    }
    const std::vector<int> moves = Util::tomove(result);
    stageLength = static_cast<int>(moves.size());
    // Played on the cube that already carries the reduction moves, so the text returned covers the
    // whole solution.
    for (int m : moves) cube.move(m);
    return cube.getMoveString(inverse_solution, with_rotation);
}

// Compares the turned layers of neighbouring words and ignores the amount of turn. "Rw2 R U U' x
// F" gives 4: Rw and R differ, U' joins U, and x is not counted.
int countMoves(std::string_view text) {
    int count = 0;
    std::string_view lastLayers;
    size_t i = 0;
    while (i < text.size()) {
        // find gives npos after the last word; min turns that into the end of the text.
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view word = text.substr(i, end - i);
        i = end + 1;
        if (word.empty() || std::string_view("URFDLB").find(word[0]) == std::string_view::npos)
            continue;
        const std::string_view layers = word.substr(0, word.size() > 1 && word[1] == 'w' ? 2 : 1);
        if (layers == lastLayers) continue;
        lastLayers = layers;
        count++;
    }
    return count;
}

}  // namespace ThreePhase
