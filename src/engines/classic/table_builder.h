#pragma once
// Computes the tables from the cubie model: move tables by turning cubes, the merge table
// by combining edge sets, pruning tables by breadth-first search over the move tables.
#include <string_view>

#include "engines/classic/tables.h"

namespace Classic {

namespace CoordCubeBuildTables {

// Builds the named table into `t`. A pruning table reads the move tables it needs from `t`, so
// those must be present. Throws std::invalid_argument for an unknown name.
void buildTable(CoordCubeTables& t, std::string_view name);

// All of them, in catalogue order.
CoordCubeTables buildAll();

}  // namespace CoordCubeBuildTables

}  // namespace Classic
