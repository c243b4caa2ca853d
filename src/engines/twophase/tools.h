#pragma once
// The table file "<data folder>/data/twophase.data": writing, reading with validation, and the
// once-per-process preparation shared with the 4x4x4 engine.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engines/twophase/progress.h"
#include "engines/twophase/table_io.h"

namespace TwoPhase::Tools {

// Completes every table (building what is missing) and writes them in file order.
void saveTo(TableWriter& writer);

// Reads a whole table file and takes it into use. Throws TableFileError, leaving the tables as
// they were, when the file is short, long, malformed, or disagrees with the tables it must
// hold. Returns at once when the tables are already complete.
void initFrom(TableReader& reader);

// The whole table file: the arrays in file order (saveTo), then the move masks of the phase-1
// search, then a checksum trailer (base/sealed_file.h) that covers both.
inline constexpr uint32_t kTableFileVersion = 1;
// Larger table files are refused unread (the file has about 5 MB).
inline constexpr std::size_t kMaxTableFileBytes = 8u << 20;
std::string fileBytes();

// Takes a whole table file (as fileBytes writes it) into use. Throws TableFileError, leaving
// the tables as they were, when the trailer or checksum is missing or wrong or a part is not
// sound. Returns at once when the tables are already complete.
void readFileBytes(std::string_view file);

// base::data_dir() / "data" / "twophase.data".
std::filesystem::path default_table_path();

struct PrepareResult {
    enum class Source { AlreadyPrepared, Read, Built };
    std::filesystem::path path;
    Source source = Source::AlreadyPrepared;
    bool written = false;
    // Why a file was not used or could not be written; empty when all went well.
    std::string problem;
};

// Makes every table complete, once per process: reads the file at path when it is sound,
// else builds the tables and writes the file atomically. A damaged file is logged once and
// replaced. Thread-safe: a second caller waits for the first and then finds the tables ready.
PrepareResult ensure_tables(const std::filesystem::path& path, const ProgressFn& progress = {});
PrepareResult ensure_tables(const ProgressFn& progress = {});

}  // namespace TwoPhase::Tools
