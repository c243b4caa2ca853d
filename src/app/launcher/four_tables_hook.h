#pragma once
// The hook the launcher's table preparation calls to read or build the 4x4x4 solver tables in
// `<data folder>/data`.
#include <filesystem>

#include "cube/tables.h"

namespace app {

// Reads both 4x4x4 table files when they are sound and builds and writes them otherwise, on
// the calling thread (the launcher runs it on its preparation worker). Throws on failure,
// and when `tableFolder` is not the folder the engine keeps its tables in.
void PrepareFourByFourTables(const std::filesystem::path& tableFolder);

// Progress of the running or last 4x4x4 preparation, for a screen that waits for it.
using FourTablesProgress = cube::FourTablesStatus;
FourTablesProgress FourByFourTablesProgress();

}  // namespace app
