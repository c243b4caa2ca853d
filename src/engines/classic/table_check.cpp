/*
 * Compares a decoded table with its catalogue entry, then scans its contents and returns the text
 * of the first fault, or an empty string. The size tests come first because the scans index the
 * cells by those sizes.
 */
#include "engines/classic/table_check.h"

#include <string_view>

#include "engines/classic/coord_cube.h"

namespace Classic {
namespace {

std::string valueError(int row, int col, int value) {
    return "value " + std::to_string(value) + " out of range at row " + std::to_string(row) +
           ", column " + std::to_string(col);
}

}  // namespace

std::string checkTable(const TableInfo& info, const Table16& table) {
    if (table.rows != info.rows || table.cols != info.cols ||
        table.cells.size() != std::size_t(info.rows) * info.cols)
        return "wrong dimensions";
    const bool merge = info.kind == TableKind::Merge;
    const bool phase2Only = std::string_view(info.name) == "URtoDF";
    const int low = merge ? -1 : 0;
    // A move leads to another coordinate of the same table, so twist accepts 0 to 2186; merge
    // cells accept -1 to 20159.
    const int high = merge ? N_URtoDF : info.rows;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            if (phase2Only && !isPhase2Move(c)) continue;
            const int v = table.at(r, c);
            if (v < low || v >= high) return valueError(r, c, v);
        }
    }
    return {};
}

std::string checkTable(const TableInfo& info, const PruneTable& table) {
    if (table.size() != info.bytes) return "wrong size";
    if (CoordCube::getPruning(table, 0) != 0) return "entry 0 is not 0";
    const std::string_view name(info.name);
    // The two Parity tables may keep 15 in some entries; in these three it counts as a fault.
    const bool everyEntryReached =
        name == "Slice_Twist_Prun" || name == "Slice_Flip_Prun" || name == "Twist_Flip_Prun";
    for (int32_t i = 1; i < info.entries; ++i) {
        const int v = CoordCube::getPruning(table, i);
        if (v == 0) return "entry " + std::to_string(i) + " is 0";
        if (everyEntryReached && v == 0x0F)
            return "entry " + std::to_string(i) + " was never reached";
    }
    // Slice_Twist_Prun has 1082565 entries in 541283 bytes, so index 1082565 is the high nibble of
    // the last byte.
    if (info.entries % 2 == 1 && CoordCube::getPruning(table, info.entries) != 0x0F)
        return "spare entry is not 15";
    return {};
}

}  // namespace Classic
