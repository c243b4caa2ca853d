/*
 * Turns a phase-2 centre state into two small ranks and tabulates how moves change them. set fills
 * the state from a cube, getct and getrl rank it, and setct and setrl rebuild an arrangement from
 * a rank. init sends every rank through move to fill rlmv and ctmv, then searches ctprun with
 * those two tables alone, so they have to come first.
 */
#include "engines/threephase/center2.h"

#include "engines/threephase/errors.h"
#include "engines/threephase/moves.h"
#include "engines/threephase/util.h"

namespace ThreePhase {

std::vector<std::array<uint16_t, 28>> Center2::ctmv;
std::array<std::array<int, 28>, Center2::N_RL> Center2::rlmv;
std::vector<int8_t> Center2::ctprun;
// Only entries 21, 23, 30 and 32 are 1: the quarter turns of Rw and Lw flip the parity, their half
// turns do not.
const std::array<int, 36> Center2::pmv = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};

void Center2::set(const CenterCube& c, int edgeParity) {
    for (int i = 0; i < 16; i++) ct[i] = c.ct[i] % 3;
    for (int i = 0; i < 8; i++) rl[i] = c.ct[16 + i];
    parity = edgeParity;
}

// Ranks the 8 places that differ from place 15, which gives C(15,8) = 6435 values. Exchanging the
// two axis values everywhere leaves the index unchanged.
int Center2::getct() const {
    int idx = 0, r = 8;
    for (int i = 14; i >= 0 && r > 0; i--)
        if (ct[i] != ct[15]) idx += Util::Cnk[i][r--];
    return idx;
}

void Center2::setct(int idx) {
    int r = 8;
    ct[15] = 0;
    for (int i = 14; i >= 0; i--) {
        ct[i] = 0;
        if (r > 0 && Util::Cnk[i][r] <= idx) {
            idx -= Util::Cnk[i][r--];
            ct[i] = 1;
        }
    }
}

// Parity is the lowest bit, below the rank of the 4 places that differ from place 7: 35 * 2 = 70
// values.
int Center2::getrl() const {
    int idx = 0, r = 4;
    for (int i = 6; i >= 0 && r > 0; i--)
        if (rl[i] != rl[7]) idx += Util::Cnk[i][r--];
    return idx * 2 + parity;
}

void Center2::setrl(int idx) {
    parity = idx & 1;
    idx >>= 1;
    int r = 4;
    rl[7] = 0;
    for (int i = 6; i >= 0; i--) {
        rl[i] = 0;
        if (r > 0 && Util::Cnk[i][r] <= idx) {
            idx -= Util::Cnk[i][r--];
            rl[i] = 1;
        }
    }
}

void Center2::move(int m) {
    if (m < 0 || m >= 36) return;
    parity ^= pmv[m];
    std::array<int, 24> all;
    for (int i = 0; i < 16; i++) all[i] = ct[i];
    for (int i = 0; i < 8; i++) all[16 + i] = rl[i];
    moveCenters(all.data(), m);
    for (int i = 0; i < 16; i++) ct[i] = all[i];
    for (int i = 0; i < 8; i++) rl[i] = all[16 + i];
}

void Center2::init() {
    Center2 c;
    for (int i = 0; i < N_RL; i++) {
        for (int k = 0; k < 28; k++) {
            c.setrl(i);
            c.move(Moves::move2std[k]);
            rlmv[i][k] = c.getrl();
        }
    }
    ctmv.assign(N_CT, {});
    Center2 base;
    for (int i = 0; i < N_CT; i++) {
        base.setct(i);
        for (int k = 0; k < 28; k++) {
            c = base;
            c.move(Moves::move2std[k]);
            ctmv[i][k] = static_cast<uint16_t>(c.getct());
        }
    }
    // Breadth first, one depth at a time.
    ctprun.assign(N_PRUN, -1);
    // All six lie below N_RL, so ct is 0. Halved they are 0, 9, 14, 23, 27 and 28 with parity 0,
    // the first six patterns of Center3::rl2std.
    std::vector<int> frontier = {0, 18, 28, 46, 54, 56}, next;
    for (int x : frontier) ctprun[x] = 0;
    int done = static_cast<int>(frontier.size());
    for (int d = 0; done < N_PRUN; d++) {
        if (frontier.empty()) throw TableError("the phase-2 pruning table does not converge");
        next.clear();
        for (int x : frontier) {
            const int ct = x / N_RL, rl = x % N_RL;
            for (int k = 0; k < N_PRUN_MOVES; k++) {
                const int y = rlmv[rl][k] + N_RL * ctmv[ct][k];
                if (ctprun[y] == -1) {
                    ctprun[y] = static_cast<int8_t>(d + 1);
                    next.push_back(y);
                }
            }
        }
        done += static_cast<int>(next.size());
        frontier.swap(next);
    }
}

}  // namespace ThreePhase
