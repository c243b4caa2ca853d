#pragma once
// Breadth-first construction and checking of the sym-reduced pruning tables: 4-bit distances,
// eight to a 32-bit word, indexed by sym class * raw size + raw value.
#include <array>
#include <cstdint>
#include <string>

#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"

namespace TwoPhase {

struct PrunSpec {
    const char* name;
    int32_t* table;
    const uint16_t* rawMove;  // nRaw x moves; nullptr for the twist-flip table
    const uint16_t* rawConj;  // nRaw x conjStride
    int conjStride;
    const uint16_t* symMove;  // nSym x moves, entries class << shift | sym
    const uint16_t* symState;
    int flag;
    int nRaw;
    int nSym;

    int size() const { return nRaw * nSym; }
    int words() const { return size() / 8 + 1; }
    int symShift() const { return flag & 0xf; }
    bool cornerClasses() const { return (flag >> 4 & 1) != 0; }
    int moves() const { return (flag >> 5 & 1) != 0 ? 10 : 18; }
    int inverseDepth() const { return flag >> 8 & 0xf; }
    int fullDepth() const { return flag >> 12 & 0xf; }
    int partialDepth() const { return flag >> 16 & 0xf; }
};

// The five tables in the order they are built, pointing at CoordCube's arrays.
std::array<PrunSpec, 5> prunSpecs();

// Entry next to entry (raw, sym) under move m (in the entry's own frame), brought into the
// frame of its class.
inline int prunNeighbour(const PrunSpec& p, int raw, int sym, int m) {
    using CU = CubieCube;
    const int symMask = (1 << p.symShift()) - 1;
    int symx = p.symMove[sym * p.moves() + m];
    int rawx;
    if (p.rawMove == nullptr) {
        int flip = CU::FlipR2S[raw];
        int fsym = flip & 7;
        flip >>= 3;
        rawx = CU::FlipS2RF[CoordCube::FlipMove[flip][CU::Sym8Move[m << 3 | fsym]] ^ fsym ^
                            (symx & symMask)];
    } else {
        rawx = p.rawConj[p.rawMove[raw * p.moves() + m] * p.conjStride + (symx & symMask)];
    }
    return (symx >> p.symShift()) * p.nRaw + rawx;
}

// Builds up to the partial or the full depth of the flag, resuming where an earlier call
// stopped (recorded in entry size()).
void initRawSymPrun(const PrunSpec& prunTable, bool fullInit);

// Checks a complete table: its start and progress entries, every entry's range, and for a
// sample of entries (every entry when samples <= 0) that each equals one more than its
// nearest neighbour. Returns an empty text when sound, else what is wrong.
std::string checkPrunTable(const PrunSpec& prunTable, int samples);

}  // namespace TwoPhase
