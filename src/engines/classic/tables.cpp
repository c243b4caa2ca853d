/*
 * Holds the fixed catalogue of names, shapes and payload sizes, and finds the member of a table
 * set that belongs to a name. The catalogue and the two lookup chains must agree: a new table
 * needs a catalogue entry, a case in the chain of its kind and a higher TABLE_COUNT, because
 * callers dereference the pointer that the chain for its kind returns.
 */
#include "engines/classic/tables.h"

namespace Classic {
namespace {

// Two bytes per cell: twist takes 2187 * 18 * 2 = 78732 bytes.
constexpr TableInfo moveTable(const char* name, int rows) {
    return {name, TableKind::Move, rows, N_MOVE, 0, std::size_t(rows) * N_MOVE * 2};
}

// An odd entry count leaves the last nibble spare.
constexpr TableInfo pruningTable(const char* name, int32_t entries) {
    return {name, TableKind::Prune, 0, 0, entries, (std::size_t(entries) + 1) / 2};
}

// Move tables stand before pruning tables because loading builds absent ones in this order.
constexpr std::array<TableInfo, TABLE_COUNT> catalog{{
    moveTable("twist", N_TWIST),
    moveTable("flip", N_FLIP),
    moveTable("FRtoBR", N_FRtoBR),
    moveTable("URFtoDLF", N_URFtoDLF),
    moveTable("URtoDF", N_URtoDF),
    moveTable("URtoUL", N_URtoUL),
    moveTable("UBtoDF", N_UBtoDF),
    {"MergeURtoULandUBtoDF", TableKind::Merge, N_MERGE, N_MERGE, 0,
     std::size_t(N_MERGE) * N_MERGE * 2},
    pruningTable("Slice_URFtoDLF_Parity_Prun", int32_t{N_SLICE2} * N_URFtoDLF * N_PARITY),
    pruningTable("Slice_URtoDF_Parity_Prun", int32_t{N_SLICE2} * N_URtoDF * N_PARITY),
    pruningTable("Slice_Twist_Prun", int32_t{N_SLICE1} * N_TWIST),
    pruningTable("Slice_Flip_Prun", int32_t{N_SLICE1} * N_FLIP),
    pruningTable("Twist_Flip_Prun", int32_t{N_TWIST} * N_FLIP),
}};

// One chain serves both constnesses: a const set yields a pointer to const. The cast on the last
// return is needed because every return must deduce the same pointer type, which a bare nullptr
// would not.
template <class Tables>
auto* findTable16(Tables& t, std::string_view name) {
    if (name == "twist") return &t.twist;
    if (name == "flip") return &t.flip;
    if (name == "FRtoBR") return &t.FRtoBR;
    if (name == "URFtoDLF") return &t.URFtoDLF;
    if (name == "URtoDF") return &t.URtoDF;
    if (name == "URtoUL") return &t.URtoUL;
    if (name == "UBtoDF") return &t.UBtoDF;
    if (name == "MergeURtoULandUBtoDF") return &t.MergeURtoULandUBtoDF;
    return static_cast<decltype(&t.twist)>(nullptr);
}

template <class Tables>
auto* findPruneTable(Tables& t, std::string_view name) {
    if (name == "Slice_URFtoDLF_Parity_Prun") return &t.Slice_URFtoDLF_Parity_Prun;
    if (name == "Slice_URtoDF_Parity_Prun") return &t.Slice_URtoDF_Parity_Prun;
    if (name == "Slice_Twist_Prun") return &t.Slice_Twist_Prun;
    if (name == "Slice_Flip_Prun") return &t.Slice_Flip_Prun;
    if (name == "Twist_Flip_Prun") return &t.Twist_Flip_Prun;
    return static_cast<decltype(&t.Slice_Flip_Prun)>(nullptr);
}

}  // namespace

const std::array<TableInfo, TABLE_COUNT>& tableCatalog() {
    return catalog;
}

// The match is exact, including case. The result points into the constant catalogue and stays
// valid for the whole run.
const TableInfo* findTable(std::string_view name) {
    for (const TableInfo& info : catalog)
        if (name == info.name) return &info;
    return nullptr;
}

Table16* table16(CoordCubeTables& t, std::string_view name) {
    return findTable16(t, name);
}
const Table16* table16(const CoordCubeTables& t, std::string_view name) {
    return findTable16(t, name);
}
PruneTable* pruneTable(CoordCubeTables& t, std::string_view name) {
    return findPruneTable(t, name);
}
const PruneTable* pruneTable(const CoordCubeTables& t, std::string_view name) {
    return findPruneTable(t, name);
}

}  // namespace Classic
