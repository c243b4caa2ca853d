#pragma once
// Where the tables live and how they get into memory: read from the resource folder "Classic/"
// (or a folder the program keeps them in), checked, and rebuilt in memory when a file is
// missing or damaged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engines/classic/tables.h"

namespace Classic {

// The folder the tables are read from: base::resource_dir()/"Classic".
std::filesystem::path tableDir();

struct TableLoadReport {
    double milliseconds = 0;
    std::vector<std::string> rebuilt;  // tables that were missing or damaged
};

// Reads every table from `dir`. A table whose file is missing or fails a check is built in
// memory instead, with one error line in the log naming it and the reason. Not cached.
CoordCubeTables loadTables(const std::filesystem::path& dir, TableLoadReport* report = nullptr);

// As loadTables(), and writes every table it had to build back to `dir` (created when
// missing), so that the next load reads it. A missing file is expected there (no error line;
// a damaged one still gets one). A table that cannot be written stays in memory, with one
// error line in the log.
CoordCubeTables loadAndKeepTables(const std::filesystem::path& dir,
                                  TableLoadReport* report = nullptr);

// Makes sharedTables() load with loadAndKeepTables(dir) instead of reading tableDir(): for a
// program that ships without the tables and prepares them once. Call before the first use.
void keepTablesIn(const std::filesystem::path& dir);

// The process-wide tables, loaded from tableDir() (or the keepTablesIn() folder) on first
// use, once, thread-safely.
const CoordCubeTables& sharedTables();

// Loads the process-wide tables now if that has not happened, and reports the first load.
TableLoadReport loadAllTables();

// Writes every table as dir/<name>. Throws std::runtime_error on failure.
void writeTables(const CoordCubeTables& t, const std::filesystem::path& dir);

}  // namespace Classic
