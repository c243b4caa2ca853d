#pragma once
// Content checks of loaded tables, so that no value read from a file can send the search
// outside an array.
#include <string>

#include "engines/classic/tables.h"

namespace Classic {

// Empty when the table is sound, else the reason. Move tables: every value the search can read
// is a coordinate of its own range (URtoDF: the phase-2 columns only). Merge table: -1 or a
// URtoDF value. Pruning tables: entry 0 is the only 0, the phase-1 tables reach every entry, and
// the spare nibble of an odd-sized table is 15.
std::string checkTable(const TableInfo& info, const Table16& table);
std::string checkTable(const TableInfo& info, const PruneTable& table);

}  // namespace Classic
