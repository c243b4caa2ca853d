/*
 * Fills the three change tables from the pruning tables and converts them to and from bytes. build
 * computes every word with fill, while readFrom copies the words from the file and recomputes only
 * a sample with entryAt. Both first rebuild the spread tables that decode uses, since those are
 * not part of the file. The pruning, move and symmetry tables must be filled before either call.
 * The first three prunSpecs entries, maskTables and the file share one table order.
 */
#include "engines/twophase/move_masks.h"

#include <algorithm>
#include <vector>

#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/prun_build.h"

namespace TwoPhase::MoveMasks {
namespace {

using CC = CoordCube;
using CU = CubieCube;

using detail::spread;

// A row maps a node move to its entry move, so it is inverted first: if row[4] is 7, nodeMove[7]
// is 4, and bit 1 of chunk 1 (entry move 7) spreads to bit 4. Decoding a mask is then three
// lookups and two ORs.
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

// The changes of entry i: rawNext(raw, m, sym) as for fill.
template <class RawNext>
uint32_t entryAt(const PrunSpec& prunTable, int i, RawNext rawNext) {
    const int symMask = (1 << prunTable.symShift()) - 1;
    const int cls = i / prunTable.nRaw, raw = i % prunTable.nRaw;
    const int here = CC::getPruning(prunTable.table, i);
    uint32_t changes = 0;
    // Counting down leaves move 0 in the lowest base-3 digit, the order decode splits. Eighteen
    // digits reach at most 3^18 - 1 = 387420488, so the word cannot overflow.
    for (int m = 17; m >= 0; m--) {
        const int symx = prunTable.symMove[cls * prunTable.moves() + m];
        const int at =
            (symx >> prunTable.symShift()) * prunTable.nRaw + rawNext(raw, m, symx & symMask);
        const int there = CC::getPruning(prunTable.table, at);
        changes = changes * 3 + (there < here ? 0u : there == here ? 1u : 2u);
    }
    return changes;
}

// Class by class: the neighbours of one class's entries lie in the 18 rows of its
// neighbouring classes, so the reads stay close together. rawNext(raw, m, sym) is the raw part
// of the neighbour under move m, seen through symmetry sym of the neighbour's class.
template <class RawNext>
void fill(uint32_t* out, const PrunSpec& prunTable, RawNext rawNext) {
    const int symMask = (1 << prunTable.symShift()) - 1;
    int row[18], sym[18];
    for (int cls = 0, i = 0; cls < prunTable.nSym; cls++) {
        // The neighbour's class and symmetry do not depend on the raw value, so they are looked up
        // once per class.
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

int sliceNext(int raw, int m, int s) {
    return CC::UDSliceConj[CC::UDSliceMove[raw][m]][s];
}

void fillSlice(uint32_t* out, const PrunSpec& prunTable) {
    fill(out, prunTable, sliceNext);
}

// The sym-coordinate of the raw flip after move m, with the flip's own symmetry.
int flipAfter(int raw, int m) {
    // Sym8Move translates m for the class representative, and the XOR puts fsym back. It touches
    // only the low three bits, so the class is unchanged.
    const int flip = CU::FlipR2S[raw], fsym = flip & 7;
    return CC::FlipMove[flip >> 3][CU::Sym8Move[m << 3 | fsym]] ^ fsym;
}

int twistFlipNext(int raw, int m, int s) {
    return CU::FlipS2RF[flipAfter(raw, m) ^ s];
}

void fillTwistFlip(uint32_t* out, const PrunSpec& prunTable) {
    // flipAfter does not depend on the twist class, so its results are computed once and the inner
    // loop needs only a lookup and an XOR.
    std::vector<uint16_t> after(18 * CC::N_FLIP);
    for (int m = 0; m < 18; m++)
        for (int raw = 0; raw < CC::N_FLIP; raw++)
            after[m * CC::N_FLIP + raw] = static_cast<uint16_t>(flipAfter(raw, m));
    fill(out, prunTable,
         [&after](int raw, int m, int s) { return CU::FlipS2RF[after[m * CC::N_FLIP + raw] ^ s]; });
}

// Row n must describe the same table as entry n of prunSpecs, because readFrom pairs them by
// index.
struct MaskTable {
    const char* name;
    uint32_t* words;
    int count;
    int (*rawNext)(int, int, int);
};

std::array<MaskTable, 3> maskTables() {
    return {
        {{"UDSliceTwist masks", UDSliceTwist, static_cast<int>(std::size(UDSliceTwist)), sliceNext},
         {"UDSliceFlip masks", UDSliceFlip, static_cast<int>(std::size(UDSliceFlip)), sliceNext},
         {"TwistFlip masks", TwistFlip, static_cast<int>(std::size(TwistFlip)), twistFlipNext}}};
}

}  // namespace

void build() {
    buildSpread();
    const auto prunTables = prunSpecs();
    fillSlice(UDSliceTwist, prunTables[0]);
    fillSlice(UDSliceFlip, prunTables[1]);
    fillTwistFlip(TwistFlip, prunTables[2]);
}

void writeTo(std::string& out) {
    out.reserve(out.size() + kFileBytes);
    for (const MaskTable& t : maskTables())
        for (int i = 0; i < t.count; i++)
            for (int b = 0; b < 4; b++)
                out.push_back(static_cast<char>(t.words[i] >> (8 * b) & 0xFF));
}

std::string readFrom(std::string_view bytes, int samples) {
    // Checked before anything is written, so p cannot run past the input and a wrong size leaves
    // the tables as they were.
    if (bytes.size() != kFileBytes)
        return "the move masks take " + std::to_string(bytes.size()) + " bytes, expected " +
               std::to_string(kFileBytes);
    buildSpread();
    const auto prunTables = prunSpecs();
    const auto tables = maskTables();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t n = 0; n < tables.size(); n++) {
        const MaskTable& t = tables[n];
        for (int i = 0; i < t.count; i++, p += 4)
            t.words[i] =
                uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        // Entries spread over the whole table, the first and the last included.
        for (int k = 0; k < samples; k++) {
            // With 101 entries and 5 samples this gives 0, 25, 50, 75 and 100. One sample checks
            // entry 0 only, and the 64-bit product avoids overflow.
            const int i = static_cast<int>(int64_t(k) * (t.count - 1) / std::max(samples - 1, 1));
            if (t.words[i] != entryAt(prunTables[n], i, t.rawNext))
                return std::string(t.name) + "[" + std::to_string(i) +
                       "] disagrees with the pruning table";
        }
    }
    return {};
}

}  // namespace TwoPhase::MoveMasks
