#pragma once
// The tables of the 3x3x3 engine: seven move tables, the merge table and five pruning tables,
// with the catalogue that names and sizes them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/classic/types.h"

namespace Classic {

// A row-major table of 16-bit values: row = coordinate, column = move (or, for the merge table,
// the UBtoDF value).
struct Table16 {
    int rows = 0;
    int cols = 0;
    std::vector<int16_t> cells;

    Table16() = default;
    Table16(int row_count, int col_count)
        : rows(row_count), cols(col_count), cells(std::size_t(row_count) * col_count) {}
    int16_t at(int row, int col) const { return cells[std::size_t(row) * cols + col]; }
    int16_t& at(int row, int col) { return cells[std::size_t(row) * cols + col]; }
    bool operator==(const Table16&) const = default;
};

// Two 4-bit entries per byte: entry i is the low nibble of byte i / 2 when i is even, the high
// nibble when i is odd. 15 marks an entry not reached.
using PruneTable = std::vector<int8_t>;

struct CoordCubeTables {
    Table16 twist;
    Table16 flip;
    Table16 FRtoBR;
    Table16 URFtoDLF;
    Table16 URtoDF;
    Table16 URtoUL;
    Table16 UBtoDF;
    Table16 MergeURtoULandUBtoDF;
    PruneTable Slice_URFtoDLF_Parity_Prun;
    PruneTable Slice_URtoDF_Parity_Prun;
    PruneTable Slice_Twist_Prun;
    PruneTable Slice_Flip_Prun;
    // Twist and flip together: a third phase-1 bound. It only cuts phase-1 branches the other two
    // bounds let through and that cannot reach a phase-1 end in time, so the search finds the
    // same solution with fewer nodes.
    PruneTable Twist_Flip_Prun;

    bool operator==(const CoordCubeTables&) const = default;
};

enum class TableKind { Move, Merge, Prune };

struct TableInfo {
    const char* name;
    TableKind kind;
    int rows;           // move and merge tables
    int cols;           // move and merge tables
    int32_t entries;    // pruning tables: number of 4-bit entries
    std::size_t bytes;  // payload size in bytes
};

inline constexpr std::size_t TABLE_COUNT = 13;

// The tables in load order: "twist", "flip", "FRtoBR", "URFtoDLF", "URtoDF", "URtoUL", "UBtoDF",
// "MergeURtoULandUBtoDF", then the pruning tables "Slice_URFtoDLF_Parity_Prun",
// "Slice_URtoDF_Parity_Prun", "Slice_Twist_Prun", "Slice_Flip_Prun" and "Twist_Flip_Prun".
const std::array<TableInfo, TABLE_COUNT>& tableCatalog();
// nullptr for an unknown name.
const TableInfo* findTable(std::string_view name);

// The table of that name inside `t`; exactly one of the two is non-null.
Table16* table16(CoordCubeTables& t, std::string_view name);
PruneTable* pruneTable(CoordCubeTables& t, std::string_view name);
const Table16* table16(const CoordCubeTables& t, std::string_view name);
const PruneTable* pruneTable(const CoordCubeTables& t, std::string_view name);

}  // namespace Classic
