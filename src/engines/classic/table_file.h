#pragma once
// The on-disk form of one table: an 80-byte little-endian header followed by the payload.
//
//   offset  size  field
//        0     8  magic "CWCLTBL1"
//        8    40  table name, NUL-padded
//       48     2  element size in bytes (2 for move tables, 1 for pruning tables)
//       50     2  reserved, 0
//       52     4  rows (pruning tables: number of 4-bit entries)
//       56     4  columns (pruning tables: 1)
//       60     4  reserved, 0
//       64     8  payload size in bytes
//       72     8  FNV-1a 64 checksum of the payload
//       80        payload: cells row by row, 16-bit values little-endian; pruning bytes as they are
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engines/classic/tables.h"

namespace Classic {

inline constexpr std::size_t TABLE_HEADER_SIZE = 80;

uint64_t fnv1a64(std::string_view bytes);

std::string encodeTable(const TableInfo& info, const Table16& table);
std::string encodeTable(const TableInfo& info, const PruneTable& table);

// Each returns the table when `file` is a well-formed file of exactly that table (name, element
// size, dimensions, payload size and checksum all as expected); otherwise nullopt and the
// reason in `why`.
std::optional<Table16> decodeTable16(const TableInfo& info, std::string_view file,
                                     std::string& why);
std::optional<PruneTable> decodePruneTable(const TableInfo& info, std::string_view file,
                                           std::string& why);

}  // namespace Classic
