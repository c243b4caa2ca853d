#include "engines/twophase/move_masks.h"

#include <vector>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/prun_build.h"

namespace TwoPhase::MoveMasks {
namespace {

using CC = CoordCube;
using CU = CubieCube;

using detail::spread;

void buildSpread() {
    for (int f = 0; f < 2; f++) {
        for (int s = 0; s < 8; s++) {
            const uint8_t* row = f == 0 ? CU::Sym8MoveRow[s] : CU::Sym8ConjMoveRow[s];
            int nodeMove[18];
            for (int m = 0; m < 18; m++) nodeMove[row[m]] = m;
            for (int k = 0; k < 3; k++) {
                for (int bits = 0; bits < 64; bits++) {
                    uint32_t out = 0;
                    for (int j = 0; j < 6; j++)
                        if ((bits >> j & 1) != 0) out |= 1u << nodeMove[6 * k + j];
                    spread[f][s][k][bits] = out;
                }
            }
        }
    }
}

// Class by class: the neighbours of one class's entries lie in the 18 rows of its
// neighbouring classes, so the reads stay close together. rawNext(raw, m, sym) is the raw part
// of the neighbour under move m, seen through symmetry sym of the neighbour's class.
template <class RawNext>
void fill(uint32_t* out, const PrunSpec& prunTable, RawNext rawNext) {
    const int symMask = (1 << prunTable.symShift()) - 1;
    int row[18], sym[18];
    for (int cls = 0, i = 0; cls < prunTable.nSym; cls++) {
        for (int m = 0; m < 18; m++) {
            const int symx = prunTable.symMove[cls * prunTable.moves() + m];
            row[m] = (symx >> prunTable.symShift()) * prunTable.nRaw;
            sym[m] = symx & symMask;
        }
        for (int raw = 0; raw < prunTable.nRaw; raw++, i++) {
            const int here = CC::getPruning(prunTable.table, i);
            uint32_t changes = 0;
            for (int m = 17; m >= 0; m--) {
                const int there = CC::getPruning(prunTable.table, row[m] + rawNext(raw, m, sym[m]));
                changes = changes * 3 + (there < here ? 0u : there == here ? 1u : 2u);
            }
            out[i] = changes;
        }
    }
}

void fillSlice(uint32_t* out, const PrunSpec& prunTable) {
    fill(out, prunTable,
         [](int raw, int m, int s) { return CC::UDSliceConj[CC::UDSliceMove[raw][m]][s]; });
}

void fillTwistFlip(uint32_t* out, const PrunSpec& prunTable) {
    // The sym-coordinate of each raw flip after each move.
    std::vector<uint16_t> after(18 * CC::N_FLIP);
    for (int m = 0; m < 18; m++) {
        for (int raw = 0; raw < CC::N_FLIP; raw++) {
            const int flip = CU::FlipR2S[raw], fsym = flip & 7;
            after[m * CC::N_FLIP + raw] =
                static_cast<uint16_t>(CC::FlipMove[flip >> 3][CU::Sym8Move[m << 3 | fsym]] ^ fsym);
        }
    }
    fill(out, prunTable,
         [&after](int raw, int m, int s) { return CU::FlipS2RF[after[m * CC::N_FLIP + raw] ^ s]; });
}

}  // namespace

void build() {
    buildSpread();
    const auto prunTables = prunSpecs();
    fillSlice(UDSliceTwist, prunTables[0]);
    fillSlice(UDSliceFlip, prunTables[1]);
    fillTwistFlip(TwistFlip, prunTables[2]);
}

}  // namespace TwoPhase::MoveMasks
