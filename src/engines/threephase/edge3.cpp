/*
 * Ranks how two sets of twelve wings are paired and builds a table of distances to the paired
 * state, index 0. edge and edgeo hold the two sets; moves and rotations act on both, and std
 * relabels them so that edgeo is the identity and edge alone describes the pairing. Eight
 * symmetries reduce the first four places to a class, while the other places keep a raw rank.
 * initMvrot and initRaw2Sym must both run before createPrun, and getprun reads the table that
 * createPrun leaves in eprun.
 */
#include "engines/threephase/edge3.h"

#include <bit>
#include <utility>

#include "engines/threephase/errors.h"
#include "engines/threephase/progress.h"
#include "engines/threephase/util.h"

namespace ThreePhase {

// From n = 2 on, entry n is n! / 2. The halving fits set, where parity decides the order of the
// last two places.
const std::array<int, 13> Edge3::factX = {1,    1,     1,      3,       12,       60,       360,
                                          2520, 20160, 181440, 1814400, 19958400, 239500800};
const std::array<int, 8> Edge3::syminv = {0, 1, 6, 3, 4, 5, 2, 7};
const std::array<int, 14> Edge3::prunValues = {
    1, 4, 16, 55, 324, 1922, 12275, 77640, 485359, 2778197, 11742425, 27492416, 31002941, 31006080};
const std::array<int, 12> Edge3::FullEdgeMap = {0, 2, 4, 6, 1, 3, 7, 5, 8, 9, 10, 11};
std::vector<int> Edge3::eprun;
std::array<int, Edge3::N_SYM> Edge3::sym2raw;
std::array<uint16_t, Edge3::N_SYM> Edge3::symstate;
std::array<int, Edge3::N_FIRST4> Edge3::raw2sym;
std::array<std::array<int, 12>, Edge3::M1> Edge3::mvrot;
std::array<std::array<int, 12>, Edge3::M1> Edge3::mvroto;

namespace {

struct SlotMove {
    int key;  // 0 cycle, 1 exchange
    std::array<int, 4> slots;
    std::array<int, 2> edgeOnly;   // {-1, -1} for none
    std::array<int, 2> edgeoOnly;  // {-1, -1} for none
};

// An inverse quarter turn is the same cycle with its slots listed backwards: 0, 4, 1, 5 for U and
// 0, 5, 1, 4 for U'. A wide half turn also exchanges one extra pair in each array, at different
// slots.
constexpr std::array<SlotMove, 20> slotMoves = {{
    {0, {0, 4, 1, 5}, {-1, -1}, {-1, -1}},    // U
    {1, {0, 4, 1, 5}, {-1, -1}, {-1, -1}},    // U2
    {0, {0, 5, 1, 4}, {-1, -1}, {-1, -1}},    // U'
    {1, {5, 10, 6, 11}, {-1, -1}, {-1, -1}},  // R2
    {0, {0, 11, 3, 8}, {-1, -1}, {-1, -1}},   // F
    {1, {0, 11, 3, 8}, {-1, -1}, {-1, -1}},   // F2
    {0, {0, 8, 3, 11}, {-1, -1}, {-1, -1}},   // F'
    {0, {2, 7, 3, 6}, {-1, -1}, {-1, -1}},    // D
    {1, {2, 7, 3, 6}, {-1, -1}, {-1, -1}},    // D2
    {0, {2, 6, 3, 7}, {-1, -1}, {-1, -1}},    // D'
    {1, {4, 8, 7, 9}, {-1, -1}, {-1, -1}},    // L2
    {0, {1, 9, 2, 10}, {-1, -1}, {-1, -1}},   // B
    {1, {1, 9, 2, 10}, {-1, -1}, {-1, -1}},   // B2
    {0, {1, 10, 2, 9}, {-1, -1}, {-1, -1}},   // B'
    {1, {0, 4, 1, 5}, {9, 11}, {8, 10}},      // Uw2
    {1, {5, 10, 6, 11}, {1, 3}, {0, 2}},      // Rw2
    {1, {0, 11, 3, 8}, {5, 7}, {4, 6}},       // Fw2
    {1, {2, 7, 3, 6}, {8, 10}, {9, 11}},      // Dw2
    {1, {4, 8, 7, 9}, {0, 2}, {1, 3}},        // Lw2
    {1, {1, 9, 2, 10}, {4, 6}, {5, 7}},       // Bw2
}};

constexpr int UW2 = 14, DW2 = 17;

// Bits set in each 12-bit mask (the inner loop of the ranks; faster than a popcount call
// on machines without the instruction).
constexpr std::array<uint8_t, 4096> makeBitCount() {
    std::array<uint8_t, 4096> t{};
    for (int i = 1; i < 4096; i++) t[i] = static_cast<uint8_t>(t[i >> 1] + (i & 1));
    return t;
}
constexpr std::array<uint8_t, 4096> bitCount = makeBitCount();

// Rank of the first `end` values of a permutation of 0..11 given by value(i).
template <typename Value>
int rankPrefix(int end, Value value) {
    // mask holds the values not yet used, and d counts those below v, a digit in base 12 - i.
    // Values 2, 0, 3 give digits 2, 0, 1 and the rank (2 * 11 + 0) * 10 + 1 = 221.
    int mask = 0xfff, idx = 0;
    for (int i = 0; i < end; i++) {
        const int v = value(i) & 0xf;
        const int d = bitCount[mask & ((1 << v) - 1) & 0xfff];
        mask &= ~(1 << v);
        idx = idx * (12 - i) + d;
    }
    return idx;
}

}  // namespace

Edge3::Edge3() {
    for (int i = 0; i < 12; i++) edge[i] = edgeo[i] = temp[i] = i;
}

void Edge3::set(int idx) {
    std::array<int, 12> rest = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int n = 12, parity = 0;
    for (int i = 0; i < 11; i++) {
        const int p = factX[11 - i];
        int d = idx / p;
        idx %= p;
        if (d >= n) d = n - 1;
        parity ^= d & 1;
        edge[i] = rest[d];
        for (int k = d; k + 1 < n; k++) rest[k] = rest[k + 1];
        n--;
    }
    edge[11] = rest[0];
    // The digits' low bits add up to the parity of the permutation, and an odd one is made even by
    // this exchange. For even permutations set is thereby the inverse of get(10).
    if (parity) std::swap(edge[10], edge[11]);
    for (int i = 0; i < 12; i++) edgeo[i] = i;
    isStd = true;
}

int Edge3::set(const EdgeCube& c) {
    int first = 0, second = 0;
    for (int k = 0; k < 12; k++) {
        const int a = c.ep[FullEdgeMap[k]], b = c.ep[FullEdgeMap[k] + 12];
        if (a < 0 || a >= 24 || b < 0 || b >= 24) throw InvalidCube("wing label out of range");
        first |= 1 << (a % 12);
        second |= 1 << (b % 12);
    }
    // The sort below needs a true permutation: with a repeated label its while loop might never
    // end.
    if (first != 0xfff || second != 0xfff)
        throw InvalidCube("the wings do not hold one of every edge in each set");
    for (int k = 0; k < 12; k++) {
        temp[k] = k;
        edge[k] = c.ep[FullEdgeMap[k] + 12] % 12;
    }
    int parity = 1;
    // Throughout the sort, temp[x] is the slot where the label now in edge[x] began. At the end
    // temp[label] is therefore that label's slot in the second set. Each swap flips the returned
    // parity, which is 1 for an even permutation.
    for (int k = 0; k < 12; k++) {
        while (edge[k] != k) {
            const int j = edge[k];
            edge[k] = edge[j];
            edge[j] = j;
            std::swap(temp[k], temp[j]);
            parity ^= 1;
        }
    }
    for (int k = 0; k < 12; k++) {
        edge[k] = temp[c.ep[FullEdgeMap[k]] % 12];
        edgeo[k] = k;
    }
    isStd = true;
    return parity;
}

// Renaming both arrays by the inverse of edgeo leaves the pairing as it is. temp still holds that
// inverse afterwards, and initMvrot reads it.
void Edge3::std() {
    for (int i = 0; i < 12; i++) temp[edgeo[i]] = i;
    for (int i = 0; i < 12; i++) {
        edge[i] = temp[edge[i]];
        edgeo[i] = i;
    }
    isStd = true;
}

int Edge3::get(int end) {
    if (!isStd) std();
    return rankPrefix(end, [&](int i) { return edge[i]; });
}

void Edge3::move(int i) {
    if (i < 0 || i >= 20) return;
    isStd = false;
    const SlotMove& m = slotMoves[i];
    const auto& s = m.slots;
    Util::swap(edge.data(), s[0], s[1], s[2], s[3], m.key);
    Util::swap(edgeo.data(), s[0], s[1], s[2], s[3], m.key);
    if (m.edgeOnly[0] >= 0) std::swap(edge[m.edgeOnly[0]], edge[m.edgeOnly[1]]);
    if (m.edgeoOnly[0] >= 0) std::swap(edgeo[m.edgeoOnly[0]], edgeo[m.edgeoOnly[1]]);
}

void Edge3::rot(int r) {
    isStd = false;
    // Cases 1 and 2 each carry every wing into the other array. rotate and step use them as a
    // pair, which brings each wing back to its own set.
    switch (r) {
        case 0:
            move(UW2);
            move(DW2);
            break;
        case 1: {
            constexpr std::array<std::array<int, 4>, 6> cross = {{{11, 5, 10, 6},
                                                                  {5, 10, 6, 11},
                                                                  {1, 2, 3, 0},
                                                                  {4, 9, 7, 8},
                                                                  {8, 4, 9, 7},
                                                                  {0, 1, 2, 3}}};
            for (const auto& q : cross) {
                const int t = edgeo[q[3]];
                edgeo[q[3]] = edge[q[2]];
                edge[q[2]] = edgeo[q[1]];
                edgeo[q[1]] = edge[q[0]];
                edge[q[0]] = t;
            }
            break;
        }
        case 2: {
            constexpr std::array<std::array<int, 2>, 12> cross = {{{4, 5},
                                                                   {5, 4},
                                                                   {11, 8},
                                                                   {8, 11},
                                                                   {7, 6},
                                                                   {6, 7},
                                                                   {9, 10},
                                                                   {10, 9},
                                                                   {1, 1},
                                                                   {0, 0},
                                                                   {3, 3},
                                                                   {2, 2}}};
            for (const auto& q : cross) std::swap(edge[q[0]], edgeo[q[1]]);
            break;
        }
        default:
            break;
    }
}

void Edge3::rotate(int s) {
    isStd = false;
    while (s >= 2) {
        rot(1);
        rot(2);
        s -= 2;
    }
    if (s == 1) {
        move(UW2);
        move(DW2);
    }
}

// Symmetry s is s / 2 rounds of rot(1) and rot(2), then the Uw2 Dw2 turn if s is odd. That turn
// undoes itself, so going from 1 to 2 cancels it before adding a round.
void Edge3::step(int s) {
    isStd = false;
    move(UW2);
    move(DW2);
    if (s % 2 == 1) {
        rot(1);
        rot(2);
    }
}

int Edge3::getsym() {
    const int v = raw2sym[get(4)];
    rotate(v & 7);
    return (v >> 3) * N_RAW + get(10) % N_RAW;
}

// Slot j receives the wing from slot[j], and label renames it as std would, so the rank after a
// move and rotation is found without performing either.
int Edge3::getmvrot(const std::array<int, 12>& ep, int mrIdx, int end) {
    const auto& slot = mvrot[mrIdx];
    const auto& label = mvroto[mrIdx];
    return rankPrefix(end, [&](int j) { return label[ep[slot[j]]]; });
}

void Edge3::setPruning(std::vector<int>& table, int index, int value) {
    // Works only on an unset entry, where 3 ^ (value ^ 3) = value: writing 1 flips with 2 and
    // leaves 1. A second write would garble the entry, so createPrun tests for 3 first.
    table[index >> 4] ^= (value ^ 3) << ((index & 0xf) << 1);
}

int Edge3::getPruning(const std::vector<int>& table, int index) {
    return (table[index >> 4] >> ((index & 0xf) << 1)) & 3;
}

int Edge3::neighbour(const std::array<int, 12>& e, int i, int* symOut) {
    const int v = raw2sym[getmvrot(e, i << 3, 4)];
    if (symOut) *symOut = v;
    return (v >> 3) * N_RAW + getmvrot(e, (i << 3) | (v & 7), 10) % N_RAW;
}

int Edge3::getprun(int edge, int prun) {
    const int v = getPruning(eprun, edge);
    if (v == 3) return MAX_DEPTH;
    // Depths are stored modulo 3, so prun must lie within 1 of the true depth. With prun = 7 and a
    // stored 0, (0 - 7) % 3 is -1, the correction becomes -1 and the result is 6.
    return prun + ((v - prun) % 3 + 4) % 3 - 1;
}

int Edge3::getprun(int edge) {
    int x = edge;
    int v = getPruning(eprun, x);
    if (v == 3) return MAX_DEPTH;
    if (x == 0) return 0;
    Edge3 e;
    for (int depth = 1; depth <= MAX_DEPTH; depth++) {
        // The depth below has the preceding residue, 2 when v is 0. Neighbouring depths differ by
        // at most 1, so a matching residue is enough to show that a neighbour is one step closer.
        const int expected = v == 0 ? 2 : v - 1;
        e.set(sym2raw[x / N_RAW] * N_RAW + x % N_RAW);
        int next = -1;
        for (int i = 0; i < N_PRUN_MOVES && next < 0; i++) {
            const int y = neighbour(e.edge, i, nullptr);
            if (getPruning(eprun, y) == expected) next = y;
        }
        if (next < 0) return MAX_DEPTH;  // an inconsistent table: no way down
        x = next;
        v = expected;
        if (x == 0) return depth;
    }
    return MAX_DEPTH;
}

void Edge3::initMvrot() {
    Edge3 e;
    for (int i = 0; i < 20; i++) {
        for (int r = 0; r < 8; r++) {
            e.set(0);
            e.move(i);
            e.rotate(r);
            // Has to be saved before std renames edge, while the inverse labelling is in temp only
            // after std.
            mvrot[i * 8 + r] = e.edge;
            e.std();
            mvroto[i * 8 + r] = e.temp;
        }
    }
}

void Edge3::initRaw2Sym() {
    Edge3 e;
    std::vector<bool> seen(N_FIRST4);
    int count = 0;
    for (int i = 0; i < N_FIRST4; i++) {
        if (seen[i]) continue;
        if (count >= N_SYM) throw TableError("more pairing classes than expected");
        e.set(i * N_RAW);
        symstate[count] = 0;
        for (int s = 0; s < 8; s++) {
            const int q = e.get(4);
            // Bit s records that symmetry s keeps the representative's first four places;
            // createPrun uses it to find further indices of one pairing.
            if (q == i) symstate[count] |= static_cast<uint16_t>(1 << s);
            seen[q] = true;
            // s leads from the representative to q, but getsym needs the way back, hence the
            // inverse.
            raw2sym[q] = count << 3 | syminv[s];
            e.step(s);
        }
        sym2raw[count++] = i;
    }
    if (count != N_SYM) throw TableError("fewer pairing classes than expected");
}

void Edge3::createPrun() {
    eprun.assign(N_EPRUN_WORDS, -1);
    setPruning(eprun, 0, 0);
    int done = 1;
    Edge3 e, moved, rotated;
    for (int d = 0; done < N_EPRUN && d < MAX_DEPTH - 1; d++) {
        const int before = done;
        const int value = d % 3, next = (d + 1) % 3;
        for (int x = 0; x < N_EPRUN; x++) {
            if ((x & 0xfffff) == 0)
                Progress::percent(static_cast<int>(done * 100LL / prunValues[MAX_DEPTH - 1]));
            if ((x & 0xf) == 0 && eprun[x >> 4] == -1) {
                x += 15;
                continue;
            }
            // The residue also matches depths d - 3, d - 6 and so on. Their neighbours were set in
            // earlier passes, so scanning them again adds nothing. New entries carry the next
            // residue and are not expanded in this pass.
            if (getPruning(eprun, x) != value) continue;
            e.set(sym2raw[x / N_RAW] * N_RAW + x % N_RAW);
            for (int i = 0; i < N_PRUN_MOVES; i++) {
                int v = 0;
                const int y = neighbour(e.edge, i, &v);
                if (getPruning(eprun, y) != 3) continue;
                setPruning(eprun, y, next);
                done++;
                const int cls = v >> 3;
                // If the class has symmetries of its own, one pairing can have several indices.
                // neighbour returns just one of them, so the loop below gives the others the same
                // depth.
                if (symstate[cls] == 1) continue;
                moved.set(e);
                moved.move(i);
                moved.rotate(v & 7);
                for (int k = 1; k < 8; k++) {
                    if (!((symstate[cls] >> k) & 1)) continue;
                    rotated.set(moved);
                    rotated.rotate(k);
                    const int z = cls * N_RAW + rotated.get(10) % N_RAW;
                    if (getPruning(eprun, z) == 3) {
                        setPruning(eprun, z, next);
                        done++;
                    }
                }
            }
        }
        if (done == before) throw TableError("the pairing pruning table does not converge");
    }
}

int Edge3::countPrunEntries() {
    int unset = 0;
    for (int w : eprun) {
        // Entries equal to 3 have both bits set.
        const unsigned u = static_cast<unsigned>(w);
        // The shift lays each high bit over its low bit and the mask keeps the low places, so an
        // unset entry counts once.
        unset += std::popcount(u & (u >> 1) & 0x55555555u);
    }
    return N_EPRUN - unset;
}

}  // namespace ThreePhase
