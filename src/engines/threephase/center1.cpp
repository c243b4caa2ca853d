/*
 * Numbers the ways to mark eight of the 24 centre positions and groups them into classes under 48
 * symmetries. A raw coordinate ranks one placement; a symmetry coordinate is class * 64 +
 * symmetry. The static tables build on each other: initSym() supplies the permutations and
 * inverses, initSym2Raw() the classes, createMoveTable() the moves between them and createPrun()
 * the distances. raw2sym has to be kept until the move table is done and can be dropped
 * afterwards.
 */
#include "engines/threephase/center1.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/progress.h"
#include "engines/threephase/util.h"

namespace ThreePhase {

std::array<std::array<int, 36>, Center1::N_CLASS> Center1::ctsmv;
// The smallest raw coordinate of each class, in ascending order; getsym() depends on that order
// for its binary search.
std::array<int, Center1::N_CLASS> Center1::sym2raw;
std::array<int8_t, Center1::N_CLASS> Center1::csprun;
std::array<std::array<int, Center1::N_SYM>, Center1::N_SYM> Center1::symmult;
std::array<std::array<int, 36>, Center1::N_SYM> Center1::symmove;
std::array<int, Center1::N_SYM> Center1::syminv;
std::array<int, Center1::N_SYM> Center1::finish;
std::vector<int> Center1::raw2sym;
std::array<std::array<int8_t, 24>, Center1::N_SYM> Center1::symPerm;

// Indexed by symmetry in the order step() reaches them: rot(0) gives entry 1, "y2"; step(1) then
// adds rot(0) and rot(1), the half turns cancel, and entry 2 is "x".
const std::array<const char*, Center1::N_SYM> Center1::rot2str = {
    "",     "y2",   "x",    "x y2",  "x2",  "z2",    "x'",   "x' y2", "",      "",     "",   "",
    "",     "",     "",     "",      "y z", "y' z'", "y2 z", "z'",    "y' z",  "y z'", "z",  "z y2",
    "",     "",     "",     "",      "",    "",      "",     "",      "y' x'", "y x",  "y'", "y",
    "y' x", "y x'", "y z2", "y' z2", "",    "",      "",     "",      "",      "",     "",   ""};

namespace {

using Arrangement = std::array<int8_t, 24>;

Arrangement identity() {
    Arrangement a;
    for (int i = 0; i < 24; i++) a[i] = static_cast<int8_t>(i);
    return a;
}

// Turning the labels 0..23 records the symmetry as a permutation: entry q names the position whose
// content ends up at q.
Arrangement symmetryOf(int s) {
    Center1 c(identity());
    c.rotate(s);
    return c.ct;
}

const Arrangement solvedColors = CenterCube().ct;

}  // namespace

Center1::Center1() : ct{} {
    for (int i = 0; i < 8; i++) ct[i] = 1;
}

// Colours three apart, such as 1 and 4 for axis 1, are marked alike. The sign test matters because
// -3 % 3 is 0 and would count for axis 0.
Center1::Center1(const CenterCube& c, int axis) {
    for (int i = 0; i < 24; i++) ct[i] = (c.ct[i] >= 0 && c.ct[i] % 3 == axis) ? 1 : 0;
}

// Ranks the placement in the combinatorial number system, scanning from position 23 down with r
// marks still to come. Marks on 0..7 give 0; moving the one on 7 to 8 adds C(8,8) and gives 1.
// Exactly eight marks are expected.
int Center1::get() const {
    int idx = 0, r = 8;
    for (int i = 23; i >= 0 && r > 0; i--) {
        if (ct[i] == 1) idx += Util::Cnk[i][r--];
    }
    return idx;
}

// The greedy inverse of get(): a position is marked whenever its binomial still fits into the rest
// of idx.
void Center1::set(int idx) {
    int r = 8;
    for (int i = 23; i >= 0; i--) {
        ct[i] = 0;
        if (r > 0 && Util::Cnk[i][r] <= idx) {
            idx -= Util::Cnk[i][r--];
            ct[i] = 1;
        }
    }
}

void Center1::rot(int r) {
    using namespace Moves;
    switch (r) {
        case 0:
            move(ux2);
            move(dx2);
            break;
        case 1:
            move(rx1);
            move(lx3);
            break;
        case 2: {
            constexpr std::array<std::array<int, 2>, 12> mirror = {{{0, 1},
                                                                    {3, 2},
                                                                    {8, 9},
                                                                    {11, 10},
                                                                    {4, 5},
                                                                    {7, 6},
                                                                    {12, 13},
                                                                    {15, 14},
                                                                    {16, 21},
                                                                    {19, 22},
                                                                    {17, 20},
                                                                    {18, 23}}};
            // A reflection cannot be made from moves, so the positions are swapped directly.
            for (const auto& p : mirror) std::swap(ct[p[0]], ct[p[1]]);
            break;
        }
        case 3:
            move(ux1);
            move(dx3);
            move(fx1);
            move(bx3);
            break;
        default:
            break;
    }
}

// Leads from symmetry s to s + 1, so it is only meaningful on marks already turned by s. Step 0
// applies rot(0), step 7 applies 0, 1 and 2, and step 15 all four.
void Center1::step(int s) {
    rot(0);
    if (s % 2 == 1) rot(1);
    if (s % 8 == 7) rot(2);
    if (s % 16 == 15) rot(3);
}

void Center1::rotate(int r) {
    for (int j = 0; j < r; j++) step(j);
}

// The symmetry returned is the one that turns these marks into the class representative; class 3
// with symmetry 5 gives 197. Without raw2sym the search steps through the symmetries on the object
// itself, so the marks may be left turned.
int Center1::getsym() {
    if (!raw2sym.empty()) {
        const int raw = get();
        return (raw >= 0 && raw < N_RAW) ? raw2sym[raw] : -1;
    }
    for (int s = 0; s < N_SYM; s++) {
        const int raw = get();
        const auto it = std::lower_bound(sym2raw.begin(), sym2raw.end(), raw);
        if (it != sym2raw.end() && *it == raw)
            return static_cast<int>(it - sym2raw.begin()) * 64 + s;
        step(s);
    }
    return -1;
}

// Returns how many steps bring the colours to the solved arrangement, or -1 if no orientation
// matches. The turning happens on a copy.
int Center1::getSolvedSym(const CenterCube& c) {
    Center1 colors(c.ct);
    for (int s = 0; s < N_SYM; s++) {
        if (colors.ct == solvedColors) return s;
        colors.step(s);
    }
    return -1;
}

void Center1::initSym() {
    std::array<Arrangement, N_SYM> arr;
    for (int s = 0; s < N_SYM; s++) arr[s] = symmetryOf(s);
    symPerm = arr;
    for (int i = 0; i < N_SYM; i++) {
        for (int j = 0; j < N_SYM; j++) {
            Center1 c(arr[i]);
            c.rotate(j);
            const auto k = std::find(arr.begin(), arr.end(), c.ct) - arr.begin();
            if (k == N_SYM) throw TableError("the centre symmetries are not a group");
            // Symmetry i followed by symmetry j equals symmetry k; where k is the identity, j is
            // the inverse of i.
            symmult[i][j] = static_cast<int>(k);
            if (k == 0) syminv[i] = j;
        }
    }
    std::array<Arrangement, 36> moved;
    for (int m = 0; m < 36; m++) {
        Center1 c(identity());
        c.move(m);
        moved[m] = c.ct;
    }
    for (int s = 0; s < N_SYM; s++) {
        for (int m = 0; m < 36; m++) {
            // Undoing s, moving, then applying s again gives a move m2 such that m followed by s
            // equals s followed by m2. syminv must be complete by now.
            Center1 c(identity());
            c.rotate(syminv[s]);
            c.move(m);
            c.rotate(s);
            const auto m2 = std::find(moved.begin(), moved.end(), c.ct) - moved.begin();
            if (m2 == 36) throw TableError("a conjugated move is no move");
            symmove[s][m] = static_cast<int>(m2);
        }
    }
    for (int s = 0; s < N_SYM; s++) {
        Center1 c;
        c.rotate(s);
        // Stored under the inverse, so that turning the placement finish[t] by t brings the marks
        // back to positions 0..7.
        finish[syminv[s]] = c.get();
    }
}

namespace {

// The marks as a 24-bit mask, with byte tables for turning them by a symmetry and for their
// raw coordinate: the class enumeration visits 15582 x 48 arrangements.
struct MaskTables {
    // turn[s][k][b]: the marks that byte b of positions 8k..8k+7 gives under symmetry s.
    std::array<std::array<std::array<uint32_t, 256>, 3>, Center1::N_SYM> turn{};
    // rankPart[k][b][r]: what byte k adds to the raw coordinate with r marks still to come.
    std::array<std::array<std::array<int, 9>, 256>, 3> rankPart{};

    explicit MaskTables(const std::array<std::array<int8_t, 24>, Center1::N_SYM>& symPerm) {
        for (int s = 0; s < Center1::N_SYM; s++)
            for (int q = 0; q < 24; q++) {
                // Position q receives its mark from p, so each byte value with the bit for p set
                // contributes bit q.
                const int p = symPerm[s][q];
                for (int b = 0; b < 256; b++)
                    if ((b >> (p % 8)) & 1) turn[s][p / 8][b] |= 1u << q;
            }
        for (int k = 0; k < 3; k++)
            for (int b = 0; b < 256; b++)
                for (int r0 = 0; r0 <= 8; r0++) {
                    int r = r0, sum = 0;
                    for (int j = 7; j >= 0 && r > 0; j--)
                        if ((b >> j) & 1) sum += Util::Cnk[8 * k + j][r--];
                    rankPart[k][b][r0] = sum;
                }
    }

    // Gives the same number as get(). The bytes go from high to low because each contribution
    // depends on the marks left over by those above; max() keeps the index in range for masks with
    // more than eight bits.
    int rank(uint32_t m) const {
        int r = 8, idx = 0;
        for (int k = 2; k >= 0 && r > 0; k--) {
            const uint32_t b = (m >> (8 * k)) & 0xff;
            idx += rankPart[k][b][r];
            r = std::max(0, r - std::popcount(b));
        }
        return idx;
    }

    // `m` must fit in 24 bits, since m >> 16 indexes a table of 256. The three parts fill disjoint
    // positions, so OR joins them.
    uint32_t turned(int s, uint32_t m) const {
        return turn[s][0][m & 0xff] | turn[s][1][(m >> 8) & 0xff] | turn[s][2][m >> 16];
    }
};

}  // namespace

// Scans the raw coordinates upwards, so the first unseen one is the smallest of a new class and
// becomes its representative. Raw 0 thus founds class 0, where createPrun() starts.
void Center1::initSym2Raw(bool keepRaw2Sym) {
    const auto tables = std::make_unique<MaskTables>(symPerm);
    std::vector<bool> seen(N_RAW);
    if (keepRaw2Sym) raw2sym.assign(N_RAW, 0);
    Center1 c;
    int count = 0;
    for (int idx = 0; idx < N_RAW; idx++) {
        if (idx % 65536 == 0) Progress::percent(idx * 50LL / N_RAW);
        if (seen[idx]) continue;
        // Tested before the write to sym2raw, which has room for N_CLASS entries.
        if (count >= N_CLASS) throw TableError("more centre classes than expected");
        c.set(idx);
        uint32_t mask = 0;
        for (int p = 0; p < 24; p++)
            if (c.ct[p]) mask |= 1u << p;
        // Symmetry s applied directly: the same arrangements as stepping through them.
        for (int s = 0; s < N_SYM; s++) {
            const int raw = tables->rank(tables->turned(s, mask));
            seen[raw] = true;
            // `raw` is the representative turned by s, so the inverse of s leads back to it, as
            // getsym() promises.
            if (keepRaw2Sym) raw2sym[raw] = count * 64 + syminv[s];
        }
        sym2raw[count++] = idx;
    }
    if (count != N_CLASS) throw TableError("fewer centre classes than expected");
}

void Center1::dropRaw2Sym() {
    // Swapping with an empty vector releases the memory; clear() would keep the capacity. getsym()
    // uses its search from here on.
    std::vector<int>().swap(raw2sym);
}

void Center1::createMoveTable() {
    if (raw2sym.empty()) throw TableError("the centre move table needs raw2sym");
    Center1 c;
    for (int i = 0; i < N_CLASS; i++) {
        if (i % 1024 == 0) Progress::percent(50 + i * 50LL / N_CLASS);
        for (int m = 0; m < 36; m++) {
            // Set afresh for each move, because move() changes the marks.
            c.set(sym2raw[i]);
            c.move(m);
            ctsmv[i][m] = c.getsym();
        }
    }
}

// Rejects the -1 of a failed getsym() and symmetry parts 48 to 63, which fit in six bits but name
// no symmetry.
bool Center1::validMoveTable() {
    for (const auto& row : ctsmv)
        for (int v : row)
            if (v < 0 || v / 64 >= N_CLASS || v % 64 >= N_SYM) return false;
    return true;
}

// Breadth-first search from class 0 over the first N_MOVES1 moves, one depth per pass. Entries set
// to d + 1 in a pass are not expanded in it, since only depth d is matched.
void Center1::createPrun() {
    csprun.fill(-1);
    csprun[0] = 0;
    int done = 1;
    for (int d = 0; done < N_CLASS; d++) {
        const int before = done;
        if (d < 5) {
            for (int c = 0; c < N_CLASS; c++) {
                if (csprun[c] != d) continue;
                for (int m = 0; m < N_MOVES1; m++) {
                    const int n = ctsmv[c][m] / 64;
                    if (csprun[n] == -1) {
                        csprun[n] = static_cast<int8_t>(d + 1);
                        done++;
                    }
                }
            }
        } else {
            // From depth 5 on the unreached classes look for a neighbour at depth d instead and
            // stop at the first hit. This gives true distances only if the inverse of each move
            // used is also among them.
            for (int c = 0; c < N_CLASS; c++) {
                if (csprun[c] != -1) continue;
                for (int m = 0; m < N_MOVES1; m++) {
                    if (csprun[ctsmv[c][m] / 64] == d) {
                        csprun[c] = static_cast<int8_t>(d + 1);
                        done++;
                        break;
                    }
                }
            }
        }
        // A pass that adds nothing would repeat forever while classes remain unreached.
        if (done == before) throw TableError("the centre pruning table does not converge");
    }
}

}  // namespace ThreePhase
