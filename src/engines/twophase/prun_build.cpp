/*
 * Fills the pruning tables one depth at a time and checks finished ones, both driven by the
 * PrunSpec records. The fill and the check step between entries with prunNeighbour, so the move,
 * conjugation and symmetry tables must be ready first. During a build an unreached entry holds one
 * more than the last finished depth, which is still a valid lower bound when a partial build stops
 * there. The spare entry at index size() is raised along with them and so records the progress.
 */
#include "engines/twophase/prun_build.h"

#include <algorithm>

#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"

namespace TwoPhase {
namespace {

using CU = CubieCube;

// Subtracting 1 sets the top bit of a nibble that was 0, and ~x rejects nibbles whose top bit was
// already set. A borrow can flag a wrong nibble, but only above a real zero, so the yes or no
// answer is exact.
bool hasZeroNibble(uint32_t x) {
    return ((x - 0x11111111u) & ~x & 0x88888888u) != 0;
}

// Raw value rawx seen through self-symmetry j of its class.
int equivalent(const PrunSpec& p, int rawx, int j) {
    if (p.rawMove == nullptr) return CU::FlipS2RF[CU::FlipR2S[rawx] ^ j];
    int js = p.cornerClasses() ? CU::ESym2CSym(j) : j;
    return p.rawConj[rawx * p.conjStride + js];
}

}  // namespace

// The flag packs the numbers read by the accessors. 0x8EA34 gives shift 4, corner classes and 10
// moves (both bits of the 3), inverse depth 10, full depth 14 and partial depth 8.
std::array<PrunSpec, 5> prunSpecs() {
    return {{
        {"UDSliceTwistPrun", CoordCube::UDSliceTwistPrun, &CoordCube::UDSliceMove[0][0],
         &CoordCube::UDSliceConj[0][0], 8, &CoordCube::TwistMove[0][0], CU::SymStateTwist, 0x69603,
         CoordCube::N_SLICE, CoordCube::N_TWIST_SYM},
        {"UDSliceFlipPrun", CoordCube::UDSliceFlipPrun, &CoordCube::UDSliceMove[0][0],
         &CoordCube::UDSliceConj[0][0], 8, &CoordCube::FlipMove[0][0], CU::SymStateFlip, 0x69603,
         CoordCube::N_SLICE, CoordCube::N_FLIP_SYM},
        {"TwistFlipPrun", CoordCube::TwistFlipPrun, nullptr, nullptr, 0,
         &CoordCube::TwistMove[0][0], CU::SymStateTwist, 0x19603, CoordCube::N_FLIP,
         CoordCube::N_TWIST_SYM},
        {"MCPermPrun", CoordCube::MCPermPrun, &CoordCube::MPermMove[0][0],
         &CoordCube::MPermConj[0][0], 16, &CoordCube::CPermMove[0][0], CU::SymStatePerm, 0x8EA34,
         CoordCube::N_MPERM, CoordCube::N_PERM_SYM},
        {"EPermCCombPPrun", CoordCube::EPermCCombPPrun, &CoordCube::CCombPMove[0][0],
         &CoordCube::CCombPConj[0][0], 16, &CoordCube::EPermMove[0][0], CU::SymStatePerm, 0x7D824,
         CoordCube::N_COMB, CoordCube::N_PERM_SYM},
    }};
}

void initRawSymPrun(const PrunSpec& p, bool fullInit) {
    int32_t* table = p.table;
    const int nSize = p.size();
    const int nMoves = p.moves();
    const int nextAxisMagic = nMoves == 10 ? 0x42 : 0x92492;
    const int lastDepth = fullInit ? p.fullDepth() : p.partialDepth();

    // A zero-filled table gives -1 here and is started afresh; any other value resumes after the
    // recorded depth.
    int depth = CoordCube::getPruning(table, nSize) - 1;
    if (depth == -1) {
        std::fill(table, table + p.words(), 0x11111111);
        CoordCube::setPruning(table, 0, 0 ^ 1);
        depth = 0;
    }

    while (depth < lastDepth) {
        // Unreached entries hold depth + 1; raise them (entry nSize included) to depth + 2.
        const uint32_t mask = (depth + 1) * 0x11111111u ^ 0xffffffffu;
        // The XOR turns a nibble equal to depth + 1 into 0xF, and only four set bits fold down to
        // a 1 to add. At depth 0, 1 ^ 0xE = 0xF, so 1 becomes 2, while 0 ^ 0xE = 0xE adds nothing.
        for (int i = 0; i < p.words(); i++) {
            uint32_t val = static_cast<uint32_t>(table[i]) ^ mask;
            val &= val >> 1;
            table[i] = static_cast<int32_t>(static_cast<uint32_t>(table[i]) +
                                            (val & (val >> 2) & 0x11111111u));
        }

        // Forward scans start from the frontier and mark unreached neighbours. Past the inverse
        // depth the scan starts from unreached entries and looks for a neighbour on the frontier,
        // where one hit is enough.
        const bool inv = depth > p.inverseDepth();
        const int select = inv ? depth + 2 : depth;
        const uint32_t selArrMask = select * 0x11111111u;
        const int check = inv ? depth : depth + 2;
        depth++;
        // setPruning is given the XOR of the old and new value; this one turns the unreached mark
        // depth + 1 into depth.
        const int xorVal = depth ^ (depth + 1);
        uint32_t val = 0;
        for (int i = 0; i < nSize; i++, val >>= 4) {
            if ((i & 7) == 0) {
                val = static_cast<uint32_t>(table[i >> 3]);
                if (!hasZeroNibble(val ^ selArrMask)) {
                    i += 7;
                    continue;
                }
            }
            if (static_cast<int>(val & 0xf) != select) continue;
            const int raw = i % p.nRaw;
            const int sym = i / p.nRaw;
            for (int m = 0; m < nMoves; m++) {
                const int idx = prunNeighbour(p, raw, sym, m);
                const int prun = CoordCube::getPruning(table, idx);
                if (prun != check) {
                    // This neighbour lies before the frontier, and the other turns of the face are
                    // one move from it, so none can be a new find. The magic skips them: for m = 3
                    // it adds 2, and the loop continues at 6.
                    if (prun < depth - 1) m += nextAxisMagic >> m & 3;
                    continue;
                }
                if (inv) {
                    CoordCube::setPruning(table, i, xorVal);
                    break;
                }
                CoordCube::setPruning(table, idx, xorVal);
                const int symx = idx / p.nRaw;
                const int rawx = idx % p.nRaw;
                // A class with self-symmetries has several raw values for the same position, all
                // at the same distance. They must be marked too, or they would stay unreached. Bit
                // 0, the identity, is shifted out.
                for (int j = 1, state = p.symState[symx] >> 1; state != 0; j++, state >>= 1) {
                    if ((state & 1) == 0) continue;
                    const int idxx = symx * p.nRaw + equivalent(p, rawx, j);
                    if (CoordCube::getPruning(table, idxx) == check)
                        CoordCube::setPruning(table, idxx, xorVal);
                }
            }
        }
    }
}

std::string checkPrunTable(const PrunSpec& p, int samples) {
    const int32_t* table = p.table;
    const int cap = p.fullDepth() + 1;
    if (CoordCube::getPruning(table, 0) != 0) return std::string(p.name) + ": start entry is not 0";
    if (CoordCube::getPruning(table, p.size()) != cap)
        return std::string(p.name) + ": table is incomplete";
    for (int i = 1; i < p.size(); i++)
        if (CoordCube::getPruning(table, i) > cap || CoordCube::getPruning(table, i) == 0)
            return std::string(p.name) + ": entry " + std::to_string(i) + " is out of range";
    uint32_t seed = 0x9E3779B9u;
    const bool every = samples <= 0;
    const int rounds = every ? p.size() - 1 : samples;
    // Entry 0 is left out because its distance does not follow from its neighbours. The seed is
    // fixed, so the same sample is checked on every run.
    for (int k = 0; k < rounds; k++) {
        seed = seed * 1664525u + 1013904223u;
        const int i =
            every ? k + 1 : 1 + static_cast<int>(seed % static_cast<uint32_t>(p.size() - 1));
        int nearest = cap;
        for (int m = 0; m < p.moves(); m++)
            nearest = std::min(
                nearest, CoordCube::getPruning(table, prunNeighbour(p, i % p.nRaw, i / p.nRaw, m)));
        if (CoordCube::getPruning(table, i) != std::min(cap, nearest + 1))
            return std::string(p.name) + ": entry " + std::to_string(i) +
                   " disagrees with its neighbours";
    }
    return {};
}

}  // namespace TwoPhase
