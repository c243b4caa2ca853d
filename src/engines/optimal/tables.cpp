#include "engines/optimal/tables.h"

#include <fstream>
#include <mutex>
#include <random>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/sealed_file.h"
#include "engines/optimal/move_tables.h"

namespace Optimal {
namespace {

constexpr std::string_view kKind = "optimal";
constexpr uint32_t kVersion = 1;

uint64_t phase_entries() {
    return static_cast<uint64_t>(MoveTables::get().classes()) * kTwists;
}
constexpr uint64_t kCornerEntries = static_cast<uint64_t>(kCornerPerms) * kTwists;

// Bytes of memory the system can still give, or 0 when it cannot tell.
uint64_t available_memory() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        uint64_t kb = 0;
        meminfo >> kb;
        if (key == "MemAvailable:") return kb * 1024;
        meminfo.ignore(1 << 10, '\n');
    }
    return 0;
}

// Calls visit for the flip-slice-twist entries one turn from entry i, and their equals.
struct PhaseNeighbours {
    const MoveTables& t;
    template <class Visit>
    void operator()(uint64_t i, const Visit& visit) const {
        const uint32_t cls = static_cast<uint32_t>(i / kTwists);
        const int twist = static_cast<int>(i % kTwists);
        const uint32_t rep = t.class_rep[cls];
        const int slice = static_cast<int>(rep / kFlips), flip = static_cast<int>(rep % kFlips);
        for (int m = 0; m < kMoves; m++) {
            const uint32_t fs =
                t.flip_slice_class[static_cast<size_t>(t.slice_move[slice][m]) * kFlips +
                                   t.flip_move[flip][m]];
            const uint32_t c2 = fs >> 3;
            const int tw = t.twist_conj[t.twist_move[twist][m]][fs & 7];
            visit(static_cast<uint64_t>(c2) * kTwists + tw);
            const uint8_t stab = t.class_stabiliser[c2];
            if (stab == 1) continue;
            for (int s = 1; s < kSyms; s++)
                if (stab >> s & 1) visit(static_cast<uint64_t>(c2) * kTwists + t.twist_conj[tw][s]);
        }
    }
};

struct CornerNeighbours {
    const MoveTables& t;
    template <class Visit>
    void operator()(uint64_t i, const Visit& visit) const {
        const int perm = static_cast<int>(i / kTwists), twist = static_cast<int>(i % kTwists);
        for (int m = 0; m < kMoves; m++)
            visit(static_cast<uint64_t>(t.corner_move[perm][m]) * kTwists + t.twist_move[twist][m]);
    }
};

uint64_t solved_phase_entry(const MoveTables& t) {
    const uint32_t fs = t.flip_slice_class[static_cast<size_t>(kSolvedSlice) * kFlips];
    return static_cast<uint64_t>(fs >> 3) * kTwists;
}

}  // namespace

uint64_t Tables::bytes_needed() {
    return (phase_entries() + 1) / 2 + (kCornerEntries + 1) / 2;
}

Tables Tables::build(const ProgressFn& progress, int max_depth) {
    const uint64_t need = bytes_needed();
    const uint64_t free = available_memory();
    if (free != 0 && free < need + need / 2)
        throw TableError("the optimal solver's tables need " + std::to_string(need >> 20) +
                         " MB of memory to build, only " + std::to_string(free >> 20) +
                         " MB are free");
    const MoveTables& t = MoveTables::get();
    Tables out;
    try {
        out.phase_group = PruneTable(phase_entries());
        out.corners = PruneTable(kCornerEntries);
    } catch (const std::bad_alloc&) {
        throw TableError("not enough memory for the optimal solver's tables (" +
                         std::to_string(need >> 20) + " MB)");
    }
    // The solved flip-slice class stands for all its equal entries: twist 0 only.
    out.phase_group.set(solved_phase_entry(t), 0);
    out.phase_group.fill(
        PhaseNeighbours{t},
        [&](double f) {
            if (progress) progress("orientation and slice table", f * 0.75);
        },
        max_depth);
    out.corners.set(0, 0);
    out.corners.fill(
        CornerNeighbours{t},
        [&](double f) {
            if (progress) progress("corner table", 0.75 + f * 0.25);
        },
        max_depth);
    return out;
}

std::string Tables::file_bytes() const {
    std::string bytes;
    bytes.reserve(phase_group.bytes().size() + corners.bytes().size() + base::kSealBytes + 16);
    auto put64 = [&](uint64_t v) {
        for (int i = 0; i < 8; i++) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    };
    put64(phase_group.size());
    put64(corners.size());
    put64(static_cast<uint64_t>(phase_group.floor()) | static_cast<uint64_t>(corners.floor()) << 8);
    bytes.append(reinterpret_cast<const char*>(phase_group.bytes().data()),
                 phase_group.bytes().size());
    bytes.append(reinterpret_cast<const char*>(corners.bytes().data()), corners.bytes().size());
    base::append_seal(bytes, kKind, kVersion);
    return bytes;
}

Tables Tables::from_file(std::string_view file) {
    std::string why;
    const auto content = base::unseal(file, kKind, kVersion, why);
    if (!content) throw TableError("optimal tables: " + why);
    auto get64 = [&](size_t at) {
        uint64_t v = 0;
        for (int i = 0; i < 8; i++)
            v |= static_cast<uint64_t>(static_cast<uint8_t>((*content)[at + i])) << (8 * i);
        return v;
    };
    constexpr size_t kHeader = 24;
    if (content->size() < kHeader || get64(0) != phase_entries() || get64(8) != kCornerEntries)
        throw TableError("optimal tables: the file holds tables of other sizes");
    Tables t;
    t.phase_group = PruneTable(phase_entries());
    t.corners = PruneTable(kCornerEntries);
    const uint64_t floors = get64(16);
    const int phase_floor = static_cast<int>(floors & 0xff);
    const int corner_floor = static_cast<int>(floors >> 8);
    auto sound = [](int floor) { return floor >= 1 && floor <= PruneTable::kUnknown; };
    if (floors >> 16 || !sound(phase_floor) || !sound(corner_floor))
        throw TableError("optimal tables: the file's header is damaged");
    t.phase_group.set_floor(phase_floor);
    t.corners.set_floor(corner_floor);
    const size_t a = t.phase_group.bytes().size(), b = t.corners.bytes().size();
    if (content->size() != kHeader + a + b)
        throw TableError("optimal tables: the file has the wrong size");
    std::copy_n(content->data() + kHeader, a, t.phase_group.bytes().data());
    std::copy_n(content->data() + kHeader + a, b, t.corners.bytes().data());
    if (const std::string bad = t.check(); !bad.empty()) throw TableError("optimal tables: " + bad);
    return t;
}

std::string Tables::check() const {
    if (phase_group.size() != phase_entries() || corners.size() != kCornerEntries)
        return "the tables have the wrong number of entries";
    const MoveTables& t = MoveTables::get();
    if (phase_group.raw(solved_phase_entry(t)) != 0 || corners.raw(0) != 0)
        return "the solved entries are not 0";
    std::mt19937_64 rng(12345);
    auto sample = [&](const PruneTable& table, const auto& neighbours, int most) -> std::string {
        const bool complete = table.floor() == PruneTable::kUnknown;
        for (int n = 0; n < 4000; n++) {
            const uint64_t i = rng() % table.size();
            const int v = table.raw(i);
            if (v == PruneTable::kUnknown && !complete) continue;
            if (v > most || v >= table.floor()) return "an entry is " + std::to_string(v);
            bool bad = false;
            neighbours(i, [&](uint64_t j) {
                const int w = table.raw(j);
                if (w == PruneTable::kUnknown && !complete) {
                    bad = bad || v + 1 < table.floor();  // a known entry's neighbour is known
                    return;
                }
                bad = bad || std::abs(w - v) > 1;
            });
            if (bad) return "neighbouring entries differ by more than one turn";
        }
        return "";
    };
    if (std::string why = sample(phase_group, PhaseNeighbours{t}, 12); !why.empty()) return why;
    return sample(corners, CornerNeighbours{t}, 11);
}

std::filesystem::path default_table_path() {
    return base::data_dir() / "data" / "optimal.data";
}

namespace {

std::mutex& table_mutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<Tables>& table_slot() {
    static std::unique_ptr<Tables> slot;
    return slot;
}

}  // namespace

bool tables_ready() {
    const std::lock_guard lock(table_mutex());
    return table_slot() != nullptr;
}

const Tables& shared_tables(const ProgressFn& progress) {
    std::string problem;
    const Tables& t = shared_tables(default_table_path(), progress, &problem);
    if (!problem.empty()) base::log_warning("optimal tables not stored: " + problem);
    return t;
}

const Tables& shared_tables(const std::filesystem::path& path, const ProgressFn& progress,
                            std::string* problem) {
    const std::lock_guard lock(table_mutex());
    if (table_slot()) return *table_slot();
    // A file far larger than the tables is refused before it is read.
    if (auto file = base::read_file(path, Tables::bytes_needed() + (1 << 20))) {
        try {
            table_slot() = std::make_unique<Tables>(Tables::from_file(*file));
            return *table_slot();
        } catch (const TableError& e) {
            base::log_warning(std::string(e.what()) + "; building them again");
        }
    }
    // Room for the file first, so that a full disk is told before a minute of building.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto space = std::filesystem::space(path.parent_path(), ec);
    const uint64_t need = Tables::bytes_needed() + (1 << 20);
    if (!ec && space.available < need)
        throw TableError("the optimal solver's table file needs " + std::to_string(need >> 20) +
                         " MB in " + path.parent_path().string() + ", only " +
                         std::to_string(space.available >> 20) + " MB are free");
    auto built = std::make_unique<Tables>(Tables::build(progress));
    try {
        base::write_file_atomic(path, built->file_bytes());
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
    }
    table_slot() = std::move(built);
    return *table_slot();
}

}  // namespace Optimal
