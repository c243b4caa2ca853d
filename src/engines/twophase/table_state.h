#pragma once
// Shared state of the static tables: the lock that separates their preparation from the
// searches that read them, and the preparation steps used by CoordCube::init and Tools.
#include <shared_mutex>

#include "engines/twophase/progress.h"

namespace TwoPhase::detail {

// Unique while tables are built or read, shared while a search reads them.
std::shared_mutex& tableMutex();

int level();
// Builds the move masks first unless masksReady says they were already taken from a file.
void setLevel(int level, bool masksReady = false);

// The symmetry classes and every move and conjugation table (cheap). Caller holds the lock.
void buildMoveTables();
// Every table up to the given level (1 partial, 2 complete). Caller holds the lock.
void buildTables(bool fullInit, const ProgressFn& progress);

// Forgets every table, as in a fresh process (for benchmarks and tests). Caller holds the lock.
void resetTables();

}  // namespace TwoPhase::detail
