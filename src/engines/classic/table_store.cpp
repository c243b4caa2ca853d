/*
 * Gets the search tables into memory, from files where they pass the checks and by computation
 * where they don't, and shares one set across the process. Each table goes through read, decode
 * and content check in catalogue order, and a failure at any stage leads to a rebuild of that
 * table alone. The shared set is filled by the first sharedTables() call, which is also when the
 * folder choice made by keepTablesIn() is read.
 */
#include "engines/classic/table_store.h"

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "engines/classic/table_builder.h"
#include "engines/classic/table_check.h"
#include "engines/classic/table_file.h"

namespace Classic {
namespace {

// Guards loaded and firstLoad: both are written once inside the call_once, so later reads need no
// lock.
std::once_flag loadOnce;
std::unique_ptr<const CoordCubeTables> loaded;
TableLoadReport firstLoad;
std::filesystem::path keptDir;  // empty: read tableDir() only

std::string encodeNamed(const CoordCubeTables& t, const TableInfo& info) {
    return info.kind == TableKind::Prune ? encodeTable(info, *pruneTable(t, info.name))
                                         : encodeTable(info, *table16(t, info.name));
}

// The reason a table cannot be used from `file`, or empty when it was read into `t`.
std::string readInto(CoordCubeTables& t, const TableInfo& info, std::string_view file) {
    std::string why;
    if (info.kind == TableKind::Prune) {
        auto table = decodePruneTable(info, file, why);
        if (!table) return why;
        // The table moves into t only after both decoding and this check succeed, so a rejected
        // file leaves t as it was for the rebuild.
        why = checkTable(info, *table);
        if (why.empty()) *pruneTable(t, info.name) = std::move(*table);
    } else {
        auto table = decodeTable16(info, file, why);
        if (!table) return why;
        why = checkTable(info, *table);
        if (why.empty()) *table16(t, info.name) = std::move(*table);
    }
    return why;
}

// `missingIsError`: a missing file gets an error line like a damaged one (else none).
CoordCubeTables load(const std::filesystem::path& dir, TableLoadReport* report,
                     bool missingIsError) {
    const auto start = std::chrono::steady_clock::now();
    CoordCubeTables t;
    std::vector<std::string> rebuilt;
    // The order matters: building a pruning table reads move tables from t, so those must already
    // have been loaded or rebuilt by an earlier pass.
    for (const TableInfo& info : tableCatalog()) {
        const auto path = dir / info.name;
        // For info.bytes = 1000 the limit is 2 * 1000 + 65536 = 67536 bytes.
        const auto file = base::read_file(path, 2 * info.bytes + 65536);  // never a huge file
        const std::string why = file ? readInto(t, info, *file) : "missing";
        if (why.empty()) continue;
        if (file || missingIsError)
            base::log_error("Classic table \"" + std::string(info.name) + "\" at " + path.string() +
                            " is unusable (" + why + "); rebuilding it in memory");
        CoordCubeBuildTables::buildTable(t, info.name);
        rebuilt.emplace_back(info.name);
    }
    if (report) {
        report->milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        report->rebuilt = std::move(rebuilt);
    }
    return t;
}

}  // namespace

std::filesystem::path tableDir() {
    return base::resource_dir() / "Classic";
}

CoordCubeTables loadTables(const std::filesystem::path& dir, TableLoadReport* report) {
    return load(dir, report, true);
}

CoordCubeTables loadAndKeepTables(const std::filesystem::path& dir, TableLoadReport* report) {
    TableLoadReport own;
    // The list of rebuilt names decides what gets written, so a report is needed even when the
    // caller passes none.
    TableLoadReport& r = report ? *report : own;
    CoordCubeTables t = load(dir, &r, false);
    if (r.rebuilt.empty()) return t;
    base::log_info("Classic tables built and kept in " + dir.string() + ": " +
                   std::to_string(r.rebuilt.size()));
    for (const std::string& name : r.rebuilt) {
        // Caught per table, so one failed write neither stops the remaining ones nor loses the
        // tables in memory.
        try {
            base::write_file_atomic(dir / name, encodeNamed(t, *findTable(name)));
        } catch (const std::exception& e) {
            base::log_error("Classic table \"" + name + "\" not kept: " + e.what());
        }
    }
    return t;
}

void keepTablesIn(const std::filesystem::path& dir) {
    // Read only during the first load; a call after that no longer changes the shared tables.
    keptDir = dir;
}

const CoordCubeTables& sharedTables() {
    // Concurrent first callers wait here until the load ends. If it throws, the flag stays unset
    // and the next call tries again.
    std::call_once(loadOnce, [] {
        TableLoadReport report;
        loaded = std::make_unique<const CoordCubeTables>(keptDir.empty()
                                                             ? loadTables(tableDir(), &report)
                                                             : loadAndKeepTables(keptDir, &report));
        firstLoad = report;
        base::log_info("Classic tables loaded in " + std::to_string(report.milliseconds) + " ms");
    });
    return *loaded;
}

TableLoadReport loadAllTables() {
    sharedTables();
    return firstLoad;
}

void writeTables(const CoordCubeTables& t, const std::filesystem::path& dir) {
    // The first failed write ends the loop with its exception; files written before it stay.
    for (const TableInfo& info : tableCatalog())
        base::write_file_atomic(dir / info.name, encodeNamed(t, info));
}

}  // namespace Classic
