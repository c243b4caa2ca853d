#pragma once
// The two distance tables of the optimal search and their file:
//   - flip-slice class x twist: the distance to the group where corners and edges are
//     oriented and the slice edges are in the slice (about 139 MB; at most 12),
//   - corner permutation x twist: the distance to solved corners (44 MB; at most 11).
// Built once on all cores (a minute or less) into "<data folder>/data/optimal.data", sealed
// with a checksum and checked whenever it is read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engines/optimal/prune_table.h"

namespace Optimal {

// The tables cannot be had: too little memory or disk, or a file that cannot be written.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using ProgressFn = std::function<void(std::string_view phase, double fraction)>;

struct Tables {
    PruneTable phase_group;  // class * kTwists + twist
    PruneTable corners;      // corner_perm * kTwists + twist

    // Bytes the two tables take in memory and in their file.
    static uint64_t bytes_needed();

    // Builds both tables (throws TableError when memory is short). With max_depth the
    // distances past it are left unknown and taken as one more: small work for tests.
    static Tables build(const ProgressFn& progress = {}, int max_depth = PruneTable::kUnknown - 2);

    // The file's content and back; from_file throws TableError for a damaged file.
    std::string file_bytes() const;
    static Tables from_file(std::string_view file);

    // Why the tables are not sound ("" when they are): entry counts, the solved entries and
    // samples of neighbouring known entries that differ by more than one turn.
    std::string check() const;
};

// base::data_dir() / "data" / "optimal.data".
std::filesystem::path default_table_path();

// The tables of this process: read from the file when it is sound, else built (a damaged
// file is replaced) and written. Thread-safe; later calls return at once. Throws TableError
// when memory or disk is short; a file that cannot be written is reported through `problem`.
const Tables& shared_tables(const ProgressFn& progress = {});
const Tables& shared_tables(const std::filesystem::path& path, const ProgressFn& progress,
                            std::string* problem);
bool tables_ready();

}  // namespace Optimal
