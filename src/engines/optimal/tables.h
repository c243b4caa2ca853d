#pragma once
// The two distance tables of the optimal search and their file:
//   - edge class x twist: the distance to the group where corners and edges are oriented and
//     the slice edges are home, the edge class being edge orientation and the slice edges'
//     places and order up to the 8 rotations that keep the U-D axis (1.66 GB, at most 14;
//     with the slice edges' places only, 70 MB, for tests),
//   - corner permutation x twist: the distance to solved corners (22 MB; at most 11).
// Two bits an entry (see DistanceTable). Built once on all cores (about a minute) into
// "<data folder>/data/optimal.data", sealed with a checksum and checked whenever it is read.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engines/optimal/distance_table.h"
#include "engines/optimal/edge_classes.h"
#include "engines/optimal/table_buffer.h"

namespace Optimal {

// The tables cannot be had: too little memory or disk, or a file that cannot be written.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The build was stopped before it ended.
struct BuildCancelled : TableError {
    BuildCancelled() : TableError("the optimal tables' build was cancelled") {}
};

using ProgressFn = std::function<void(std::string_view phase, double fraction)>;
using SliceKind = EdgeClasses::Slice;

class Tables {
  public:
    Tables(Tables&& other) noexcept { *this = std::move(other); }
    Tables& operator=(Tables&& other) noexcept;

    SliceKind kind() const { return kind_; }
    // Whether every entry of both tables is filled.
    bool complete() const {
        return edges_.floor() == DistanceTable::kComplete &&
               corners_.floor() == DistanceTable::kComplete;
    }
    const EdgeClasses& classes() const { return *classes_; }
    const DistanceTable& edges() const { return edges_; }      // edge class * kTwists + twist
    const DistanceTable& corners() const { return corners_; }  // corner_perm * kTwists + twist

    // The exact distances of a cube's coordinates (seen along the U-D axis) in each table,
    // found by stepping to the neighbour one closer down to solved; the floor for an entry a
    // partial fill left unknown.
    int edge_distance(const Cubie& c) const;
    int corner_distance(const Cubie& c) const;
    // The entry of the edge table for these coordinates.
    uint64_t edge_entry(int twist, int flip, int slice) const {
        const uint32_t cls = classes_->class_of(slice, flip);
        return static_cast<uint64_t>(cls >> 3) * kTwists +
               MoveTables::get().twist_conj[twist][cls & 7];
    }

    // Bytes the two tables take in memory and in their file.
    static uint64_t bytes_needed(SliceKind kind = SliceKind::Sorted);

    // Builds both tables (throws TableError when memory is short, BuildCancelled soon after
    // `cancel` is set). With max_depth the distances past it are left unknown and taken as
    // one more: small work for tests.
    static Tables build(const ProgressFn& progress = {}, int max_depth = DistanceTable::kComplete,
                        SliceKind kind = SliceKind::Sorted,
                        const std::atomic<bool>* cancel = nullptr);

    // The file's content (the tables themselves, sealed) and back; from_file throws
    // TableError for a damaged file.
    std::string_view file_bytes() const { return storage_.view(); }
    static Tables from_file(std::string_view file);
    static Tables from_file(TableBuffer file);

    // Why the tables are not sound ("" when they are): entry counts, the solved entries, and
    // sampled entries from which the steps one closer do not lead to solved.
    std::string check() const;

  private:
    Tables() = default;
    // Points the table views into storage_.
    void bind();

    SliceKind kind_ = SliceKind::Places;
    const EdgeClasses* classes_ = nullptr;
    TableBuffer storage_;  // header, edge table, corner table, seal
    DistanceTable edges_, corners_;
};

// base::data_dir() / "data" / "optimal.data".
std::filesystem::path default_table_path();

// What shared_tables reads and builds: the file (default_table_path() when empty), the slice
// kind and the depth filled.
struct TableChoice {
    std::filesystem::path path;
    SliceKind kind = SliceKind::Sorted;
    int max_depth = DistanceTable::kComplete;
};
// From now on shared_tables gives tables of this choice; the tables loaded are dropped, so no
// search may be running. Tests use it for small tables.
void use_tables(const TableChoice& choice);
// The file shared_tables reads and writes, and the bytes its tables take.
std::filesystem::path table_path();
uint64_t table_bytes();

// The tables of this process: read from the file when it is sound, else built (a damaged
// file is replaced) and written. Thread-safe; later calls return at once. Throws TableError
// when memory or disk is short, BuildCancelled when `cancel` stops a build (nothing is kept
// then); a file that cannot be written is reported through `problem` (else logged).
const Tables& shared_tables(const ProgressFn& progress = {}, std::string* problem = nullptr,
                            const std::atomic<bool>* cancel = nullptr);
bool tables_ready();

}  // namespace Optimal
