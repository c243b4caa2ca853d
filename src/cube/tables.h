#pragma once
// Preparing the engines' tables ahead of a solve, for the programs: the app's and the
// browser's background preparation and `cubewise tables`. A solve prepares what it lacks
// itself (cube::prepare_tables in cube/pipelines/solve_outcome.h).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cube {

// Progress of a preparation: what it does now and how far that is, 0 to 1.
using TableProgress = std::function<void(std::string_view phase, double fraction)>;

// Loads the first 3x3x3 engine's tables, once per process.
void prepare_classic_tables();
// Has the first 3x3x3 engine build its tables once in `folder` and read them from there
// later, for a program that ships without them. Call before the first solve.
void keep_classic_tables_in(const std::filesystem::path& folder);

// The second 3x3x3 engine's table file, which the 4x4x4 engine's last stage uses too.
struct TableFileOutcome {
    enum class Source { AlreadyPrepared, Read, Built };
    std::filesystem::path path;
    Source source = Source::AlreadyPrepared;
    bool written = false;
    std::string problem;  // why a file was not used or not written; empty when all went well
};
std::filesystem::path twophase_table_file();  // <data folder>/data/twophase.data
// Reads the file at `path` when it is sound, else builds the tables and writes it.
TableFileOutcome prepare_twophase_tables(const std::filesystem::path& path,
                                         const TableProgress& progress = {});

// The optimal 3x3x3 solver's table file, <data folder>/data/optimal.data.
std::filesystem::path optimal_table_file();
// The optimal solver's tables are loaded in this process.
bool optimal_tables_ready();
// Bytes the optimal solver's tables take in memory and on disk.
uint64_t optimal_table_bytes();
// Reads the file when it is sound, else builds the tables (a minute or less on all cores) and
// writes it. Throws std::runtime_error when memory or disk is short or a set `cancel` stopped
// the build (within moments; nothing kept); returns why the file could not be written, or an
// empty text.
std::string prepare_optimal_tables(const TableProgress& progress = {},
                                   const std::atomic<bool>* cancel = nullptr);

// The 4x4x4 engine's two table files, in <data folder>/data.
std::vector<std::filesystem::path> four_table_files();
// Reads both files when they are sound, else builds and writes them, on the calling thread.
// Throws std::runtime_error on failure.
void prepare_four_tables();
// The same on a worker thread, reporting its progress from the calling thread until it ends;
// the reason it failed, or an empty text.
std::string prepare_four_tables_watched(const TableProgress& progress);

// The running or last 4x4x4 preparation, for a screen that waits for it.
struct FourTablesStatus {
    bool ready = false;  // both tables are loaded in this process
    std::string phase;
    int percent = 0;
};
FourTablesStatus four_tables_status();

}  // namespace cube
