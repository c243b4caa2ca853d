/*
 * Packs the phase-3 centres into one number below 29400 and builds its move and distance tables.
 * set reduces the colours to one bit per centre, getct packs bits and parity, and setct unpacks
 * them into a representative. init fills std2rl before its first getct, derives ctmove by
 * unpacking, moving and repacking, and then searches prun over ctmove.
 */
#include "engines/threephase/center3.h"

#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"

namespace ThreePhase {

std::vector<std::array<uint16_t, 20>> Center3::ctmove;
std::vector<int8_t> Center3::prun;
const std::array<int, 20> Center3::pmove = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
const std::array<int, 12> Center3::rl2std = {0, 9, 14, 23, 27, 28, 41, 42, 46, 55, 60, 69};
std::array<int, 70> Center3::std2rl;

namespace {

// Rank of the places i = from..0 where differs(i) holds, r of them expected.
template <typename Pred>
int rank(int from, int r, Pred differs) {
    int idx = 0;
    for (int i = from; i >= 0 && r > 0; i--)
        if (differs(i)) idx += Util::Cnk[i][r--];
    return idx;
}

// Inverse of rank: marks the places i = from..0 with 1.
void unrank(int* arr, int from, int r, int idx) {
    for (int i = from; i >= 0; i--) {
        arr[i] = 0;
        if (r > 0 && Util::Cnk[i][r] <= idx) {
            idx -= Util::Cnk[i][r--];
            arr[i] = 1;
        }
    }
}

}  // namespace

void Center3::set(const CenterCube& c, int eXc_parity) {
    const int a = c.ct[0] % 3, b = c.ct[16] % 3, e = c.ct[8] % 3;
    // o is 1 when the axes on U, R and F are an odd permutation of the solved ones. Solved centres
    // give a, b, e = 0, 1, 2 and o = 0; with a and b exchanged o is 1.
    const int o = ((a <= b) != ((e < a) != (b < e))) ? 1 : 0;
    for (int i = 0; i < 8; i++) {
        ud[i] = (c.ct[i] / 3) ^ 1;
        fb[i] = (c.ct[8 + i] / 3) ^ 1;
        rl[i] = (c.ct[16 + i] / 3) ^ 1 ^ o;
    }
    parity = o ^ eXc_parity;
}

int Center3::getct() const {
    const int u = rank(6, 4, [&](int i) { return ud[i] != ud[7]; });
    const int f = rank(6, 4, [&](int i) { return fb[i] != fb[7]; });
    // Comparing rl with ud[7] ^ fb[7] gives the same index when all of ud and all of rl are
    // inverted together, so setct can fix ud[7] and fb[7] at 0.
    const int ref = ud[7] ^ fb[7];
    const int x = rank(7, 4, [&](int i) { return rl[i] != ref; });
    return parity + 2 * (std2rl[x] + 12 * (35 * u + f));
}

void Center3::setct(int idx) {
    // The factors 2, 12, 35 and 35 come off lowest first: 29399 gives parity 1, rl entry 11, fb
    // rank 34 and ud rank 34.
    parity = idx & 1;
    idx >>= 1;
    unrank(rl.data(), 7, 4, rl2std[idx % 12]);
    idx /= 12;
    fb[7] = 0;
    unrank(fb.data(), 6, 4, idx % 35);
    idx /= 35;
    ud[7] = 0;
    unrank(ud.data(), 6, 4, idx);
}

void Center3::move(int i) {
    if (i < 0 || i >= 20) return;
    parity ^= pmove[i];
    std::array<int, 24> all;
    for (int k = 0; k < 8; k++) {
        all[k] = ud[k];
        all[8 + k] = fb[k];
        all[16 + k] = rl[k];
    }
    moveCenters(all.data(), Moves::move3std[i]);
    for (int k = 0; k < 8; k++) {
        ud[k] = all[k];
        fb[k] = all[8 + k];
        rl[k] = all[16 + k];
    }
}

void Center3::init() {
    std2rl.fill(0);
    for (int i = 0; i < 12; i++) std2rl[rl2std[i]] = i;
    ctmove.assign(N_CT, {});
    Center3 c, base;
    for (int x = 0; x < N_CT; x++) {
        base.setct(x);
        for (int i = 0; i < 20; i++) {
            c = base;
            c.move(i);
            ctmove[x][i] = static_cast<uint16_t>(c.getct());
        }
    }
    prun.assign(N_CT, -1);
    prun[0] = 0;
    int done = 1;
    for (int d = 0; done < N_CT; d++) {
        const int before = done;
        for (int x = 0; x < N_CT; x++) {
            // Entries written during this pass hold d + 1, so they wait for the next one.
            if (prun[x] != d) continue;
            for (int i = 0; i < N_PRUN_MOVES; i++) {
                const int y = ctmove[x][i];
                if (prun[y] == -1) {
                    prun[y] = static_cast<int8_t>(d + 1);
                    done++;
                }
            }
        }
        if (done == before) throw TableError("the phase-3 pruning table does not converge");
    }
}

}  // namespace ThreePhase
