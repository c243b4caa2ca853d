/*
 * Builds, checks, stores and shares the two distance tables, one over edge classes with twist and
 * one over corner permutations with twist. Both live in a single buffer that is also the file
 * image: a header, the edge table, the corner table, then a seal over all before it. A lookup
 * turns a cube into an entry number and walks down the table to solved, counting steps. The shared
 * instance is read from the file if that passes its checks, otherwise built and written, all under
 * one mutex.
 */
#include "engines/optimal/tables.h"

#include <fstream>
#include <mutex>
#include <random>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/sealed_file.h"

namespace Optimal {
namespace {

constexpr std::string_view kKind = "optimal";
constexpr uint32_t kVersion = 2;
constexpr size_t kHeader = 24;
constexpr uint64_t kCornerEntries = static_cast<uint64_t>(kCornerPerms) * kTwists;

// Every block holds kTwists entries, so an entry number is block * kTwists + twist throughout.
uint64_t edge_entries(SliceKind kind) {
    return static_cast<uint64_t>(EdgeClasses::get(kind).classes()) * kTwists;
}

// Bytes of memory the system can still give, or 0 when it cannot tell.
uint64_t available_memory() {
    // Where this file does not exist the loop never runs and the answer is 0, which build takes as
    // unknown rather than as no memory.
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        uint64_t kb = 0;
        meminfo >> kb;
        if (key == "MemAvailable:") return kb * 1024;
        meminfo.ignore(1 << 10, '\n');
    }
    return 0;
}

// The blocks of the edge table and where each turn takes them.
struct EdgeSpace {
    const EdgeClasses& e;
    const MoveTables& t = MoveTables::get();
    uint32_t blocks() const { return e.classes(); }
    // A block stands for a whole class of positions through its representative. Turning that may
    // land on another member of the target class, so sym tells which conjugation the twist needs
    // before it indexes block `to`. The class number packs both: 43 is block 5 with sym 3.
    void neighbours(uint32_t block, std::array<uint32_t, kMoves>& to,
                    std::array<uint8_t, kMoves>& sym) const {
        const uint32_t rep = e.rep(block);
        const int slice = static_cast<int>(rep / kFlips), flip = static_cast<int>(rep % kFlips);
        for (int m = 0; m < kMoves; m++) {
            const uint32_t cls = e.class_of(e.slice_move(slice, m), t.flip_move[flip][m]);
            to[m] = cls >> 3;
            sym[m] = static_cast<uint8_t>(cls & 7);
        }
    }
    uint8_t stabiliser(uint32_t block) const { return e.stabiliser(block); }
};

// Here a block is a corner permutation itself, with no reduction by symmetry, so each turn reports
// sym 0 and the twist is used as it is.
struct CornerSpace {
    const MoveTables& t = MoveTables::get();
    uint32_t blocks() const { return kCornerPerms; }
    void neighbours(uint32_t block, std::array<uint32_t, kMoves>& to,
                    std::array<uint8_t, kMoves>& sym) const {
        for (int m = 0; m < kMoves; m++) to[m] = t.corner_move[block][m];
        sym.fill(0);
    }
    uint8_t stabiliser(uint32_t) const { return 1; }
};

uint64_t solved_edge_entry(const EdgeClasses& e) {
    return static_cast<uint64_t>(e.class_of(e.solved_slice(), 0) >> 3) * kTwists;
}

// The exact distance of entry i: steps to the neighbour one closer, down to `solved`; the
// floor when it is unknown, -1 when no neighbour is one closer or the steps go on too long.
template <class Space>
int descend(const DistanceTable& table, const Space& space, uint64_t i, uint64_t solved) {
    const MoveTables& t = MoveTables::get();
    std::array<uint32_t, kMoves> to{};
    std::array<uint8_t, kMoves> sym{};
    if (table.raw(i) == DistanceTable::kUnknown) return table.floor();
    int depth = 0;
    for (; i != solved; depth++) {
        // A sound table reaches solved long before this; the limit ends a walk that a damaged one
        // would send in circles.
        if (depth > 30) return -1;
        // Entries hold the distance modulo 3. One turn changes a distance by at most one, so that
        // is enough to tell a closer neighbour: from 2 look for 1, from 1 for 0, from 0 for 2.
        const int closer = (table.raw(i) + 2) % 3;
        const uint32_t block = static_cast<uint32_t>(i / kTwists);
        const int twist = static_cast<int>(i % kTwists);
        space.neighbours(block, to, sym);
        bool found = false;
        for (int m = 0; m < kMoves && !found; m++) {
            // The twist is turned first and only then conjugated, since sym relates the turned
            // position to the target block's representative.
            const uint64_t j = static_cast<uint64_t>(to[m]) * kTwists +
                               t.twist_conj[t.twist_move[twist][m]][sym[m]];
            if (table.raw(j) == closer) i = j, found = true;
        }
        if (!found) return -1;
    }
    return depth;
}

// Lowest byte first whatever the machine's own order, so 258 is stored as 2, 1 and six zeros.
void put64(TableBuffer& s, size_t at, uint64_t v) {
    for (int i = 0; i < 8; i++) s.data()[at + i] = static_cast<uint8_t>(v >> (8 * i) & 0xff);
}
uint64_t get64(std::string_view s, size_t at) {
    uint64_t v = 0;
    // The inner cast to uint8_t matters where char is signed: a byte of 0xff would otherwise
    // spread ones over all the higher bits.
    for (int i = 0; i < 8; i++)
        v |= static_cast<uint64_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
    return v;
}

}  // namespace

// The tables only point into the storage, so both sides are bound again after it moves. This one
// keeps the floors just copied, and the other, now without storage, ends with empty tables.
Tables& Tables::operator=(Tables&& other) noexcept {
    kind_ = other.kind_;
    classes_ = other.classes_;
    storage_ = std::move(other.storage_);
    edges_ = other.edges_;
    corners_ = other.corners_;
    bind();
    other.bind();
    return *this;
}

// Points the two tables at their places in the storage. The entry counts are read from the header,
// which must therefore be written or verified first.
void Tables::bind() {
    if (storage_.size() < kHeader) {
        edges_ = corners_ = DistanceTable();
        return;
    }
    const uint64_t e = get64(storage_.view(), 0), c = get64(storage_.view(), 8);
    uint8_t* data = storage_.data();
    // The floors are carried across because the new table objects start without them; from_file
    // relies on this when it sets them before binding.
    const int edge_floor = edges_.floor(), corner_floor = corners_.floor();
    edges_ = DistanceTable(data + kHeader, e);
    corners_ = DistanceTable(data + kHeader + DistanceTable::bytes_for(e), c);
    edges_.set_floor(edge_floor);
    corners_.set_floor(corner_floor);
}

// The walk counts the steps, so this costs up to kMoves lookups for every turn of distance. It
// suits the root of a search, while nodes below can derive theirs from the parent's.
int Tables::edge_distance(const Cubie& c) const {
    const uint64_t i = edge_entry(c.twist(), c.flip(), classes_->slice_of(c));
    return descend(edges_, EdgeSpace{*classes_}, i, solved_edge_entry(*classes_));
}

int Tables::corner_distance(const Cubie& c) const {
    const uint64_t i = static_cast<uint64_t>(c.corner_perm()) * kTwists + c.twist();
    return descend(corners_, CornerSpace{}, i, 0);
}

// The size of the whole file image, seal included; build allocates exactly this and from_file
// accepts nothing else.
uint64_t Tables::bytes_needed(SliceKind kind) {
    return kHeader + DistanceTable::bytes_for(edge_entries(kind)) +
           DistanceTable::bytes_for(kCornerEntries) + base::kSealBytes;
}

Tables Tables::build(const ProgressFn& progress, int max_depth, SliceKind kind,
                     const std::atomic<bool>* cancel) {
    const uint64_t need = bytes_needed(kind);
    const uint64_t free = available_memory();
    // Asks for a quarter more than the tables take: if they need 4000 MB, less than 5000 MB free
    // is refused before any work starts.
    if (free != 0 && free < need + need / 4)
        throw TableError("the optimal solver's tables need " + std::to_string(need >> 20) +
                         " MB of memory to build, only " + std::to_string(free >> 20) +
                         " MB are free");
    if (progress) progress("edge classes", 0);
    Tables out;
    out.kind_ = kind;
    out.classes_ = &EdgeClasses::get(kind);
    const uint64_t e = edge_entries(kind);
    try {
        out.storage_ = TableBuffer(need);
    } catch (const std::bad_alloc&) {
        throw TableError("not enough memory for the optimal solver's tables (" +
                         std::to_string(need >> 20) + " MB)");
    }
    // The counts go in before bind, which reads them to find where the corner table begins.
    put64(out.storage_, 0, e);
    put64(out.storage_, 8, kCornerEntries);
    out.bind();
    // The edge table is most of the work.
    out.edges_.fill(
        EdgeSpace{*out.classes_}, solved_edge_entry(*out.classes_),
        [&](double f) {
            if (progress) progress("edge table", f * 0.95);
        },
        max_depth, cancel);
    // Looked at after each fill, so that a table cut short by the cancel is never sealed as a
    // finished one.
    if (cancel && cancel->load()) throw BuildCancelled();
    out.corners_.fill(
        CornerSpace{}, 0,
        [&](double f) {
            if (progress) progress("corner table", 0.95 + f * 0.05);
        },
        max_depth, cancel);
    if (cancel && cancel->load()) throw BuildCancelled();
    // The edge floor takes bits 0 to 7, the corner floor bits 8 to 15 and the kind bit 16: floors
    // 10 and 12 with sorted slices give 10 + 3072 + 65536 = 68618. The floors are known only after
    // both fills, and the word must be in place before the seal is computed over it.
    put64(out.storage_, 16,
          static_cast<uint64_t>(out.edges_.floor()) |
              static_cast<uint64_t>(out.corners_.floor()) << 8 |
              static_cast<uint64_t>(kind == SliceKind::Sorted) << 16);
    const std::string_view content = out.storage_.view().substr(0, need - base::kSealBytes);
    const std::string seal = base::seal_of(content, kKind, kVersion);
    std::copy(seal.begin(), seal.end(), out.storage_.data() + content.size());
    return out;
}

Tables Tables::from_file(std::string_view file) {
    TableBuffer copy(file.size());
    std::copy(file.begin(), file.end(), copy.data());
    return from_file(std::move(copy));
}

// Takes the buffer over without copying. The seal, header, floors, entry counts and total size are
// checked in that order, before bind computes addresses from the header; the sampled check of the
// contents comes last. Any failure throws TableError.
Tables Tables::from_file(TableBuffer file) {
    std::string why;
    const auto content = base::unseal(file.view(), kKind, kVersion, why);
    if (!content) throw TableError("optimal tables: " + why);
    if (content->size() < kHeader) throw TableError("optimal tables: the file has no header");
    const uint64_t flags = get64(*content, 16);
    const int edge_floor = static_cast<int>(flags & 0xff);
    const int corner_floor = static_cast<int>(flags >> 8 & 0xff);
    auto sound = [](int floor) { return floor >= 1 && floor <= DistanceTable::kComplete; };
    // Bits above 16 have no meaning in this layout, so a set one is refused.
    if (flags >> 17 || !sound(edge_floor) || !sound(corner_floor))
        throw TableError("optimal tables: the file's header is damaged");
    const SliceKind kind = flags >> 16 & 1 ? SliceKind::Sorted : SliceKind::Places;
    const uint64_t e = get64(*content, 0);
    if (e != edge_entries(kind) || get64(*content, 8) != kCornerEntries)
        throw TableError("optimal tables: the file holds tables of other sizes");
    if (file.size() != bytes_needed(kind))
        throw TableError("optimal tables: the file has the wrong size");
    Tables t;
    t.kind_ = kind;
    t.classes_ = &EdgeClasses::get(kind);
    t.storage_ = std::move(file);
    t.edges_.set_floor(edge_floor);
    t.corners_.set_floor(corner_floor);
    t.bind();
    if (const std::string bad = t.check(); !bad.empty()) throw TableError("optimal tables: " + bad);
    return t;
}

// Returns an empty string when nothing is wrong, else what is. It samples instead of reading
// everything, and the fixed seeds make the same file give the same answer each time.
std::string Tables::check() const {
    if (edges_.size() != edge_entries(kind_) || corners_.size() != kCornerEntries)
        return "the tables have the wrong number of entries";
    if (edges_.raw(solved_edge_entry(*classes_)) != 0 || corners_.raw(0) != 0)
        return "the solved entries are not 0";
    std::mt19937_64 rng(12345);
    auto sample = [&](const DistanceTable& table, const auto& space, uint64_t solved,
                      int most) -> std::string {
        for (int n = 0; n < 300; n++) {
            const uint64_t i = rng() % table.size();
            if (table.raw(i) == DistanceTable::kUnknown) {
                // An unknown entry is an error only in a table that claims to be complete; a
                // partial fill leaves many.
                if (table.floor() == DistanceTable::kComplete) return "an entry is not filled";
                continue;
            }
            const int d = descend(table, space, i, solved);
            // Known entries lie below the floor, so a walk as long as the floor or longer is as
            // wrong as one that gets stuck.
            if (d < 0 || d > most || d >= table.floor())
                return "an entry's steps one closer do not lead to solved";
        }
        return "";
    };
    if (std::string why = sample(edges_, EdgeSpace{*classes_}, solved_edge_entry(*classes_), 18);
        !why.empty())
        return why;
    if (std::string why = sample(corners_, CornerSpace{}, 0, 11); !why.empty()) return why;
    // Cubes a few turns from solved, where even a partial fill is known: no further away
    // than their turns.
    std::mt19937 walk_rng(54321);
    for (int n = 0; n < 200; n++) {
        Cubie c;
        // Gives 0 to 8 turns in rotation, the solved cube among them.
        const int turns = n % 9;
        for (int i = 0; i < turns; i++) c = c * move_cubes()[walk_rng() % kMoves];
        for (const int d : {edge_distance(c), corner_distance(c)}) {
            const int floor = std::min(edges_.floor(), corners_.floor());
            // The turns made are an upper limit on the true distance. With both floors at 6, a
            // cube 7 turns out may be unknown and read as 6, while one 4 turns out must read 4 or
            // less.
            if (d < 0 || d > turns || (d >= floor && turns < floor))
                return "a cube " + std::to_string(turns) + " turns from solved is " +
                       std::to_string(d) + " away";
        }
    }
    return "";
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
TableChoice& table_choice() {
    static TableChoice choice;
    return choice;
}

}  // namespace

// Dropping the slot destroys the tables, so references handed out by shared_tables end here and no
// search may still be using them. The next call to shared_tables loads or builds for the new
// choice.
void use_tables(const TableChoice& choice) {
    const std::lock_guard lock(table_mutex());
    table_choice() = choice;
    table_slot().reset();
}

std::filesystem::path table_path() {
    const std::lock_guard lock(table_mutex());
    return table_choice().path.empty() ? default_table_path() : table_choice().path;
}

uint64_t table_bytes() {
    const std::lock_guard lock(table_mutex());
    return Tables::bytes_needed(table_choice().kind);
}

// Waits for the mutex, which shared_tables holds through a whole load or build, so a call made
// meanwhile returns only when that is over.
bool tables_ready() {
    const std::lock_guard lock(table_mutex());
    return table_slot() != nullptr;
}

// The first caller loads or builds while others wait on the mutex and then find the slot filled.
// If the tables cannot be had, it throws and leaves the slot empty, so a later call tries again.
const Tables& shared_tables(const ProgressFn& progress, std::string* problem,
                            const std::atomic<bool>* cancel) {
    // Fetched before the lock is taken, because table_path locks the same mutex and a std::mutex
    // cannot be locked twice by one thread.
    const std::filesystem::path path = table_path();
    const std::lock_guard lock(table_mutex());
    if (table_slot()) return *table_slot();
    const TableChoice choice = table_choice();
    const uint64_t need = Tables::bytes_needed(choice.kind);
    // A file far larger than the tables is refused before it is read.
    std::string why;
    if (TableBuffer file = TableBuffer::read(path, need + (1 << 20), why); file.size() > 0) {
        try {
            auto read = std::make_unique<Tables>(Tables::from_file(std::move(file)));
            // A partial table has to stop at exactly the chosen depth: max_depth 9 asks for a
            // floor of 10.
            const bool filled = choice.max_depth == DistanceTable::kComplete
                                    ? read->complete()
                                    : read->edges().floor() == choice.max_depth + 1;
            // Thrown to the catch just below, so a valid file of another kind is treated like a
            // damaged one: logged, rebuilt and replaced.
            if (read->kind() != choice.kind || !filled)
                throw TableError("optimal tables: the file holds tables of another kind");
            table_slot() = std::move(read);
            return *table_slot();
        } catch (const TableError& e) {
            base::log_warning(std::string(e.what()) + "; building them again");
        }
    }
    // Room for the file first, so that a full disk is told before a minute of building.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto space = std::filesystem::space(path.parent_path(), ec);
    // When the free space cannot be found out, the build goes ahead and the write reports any
    // trouble.
    if (!ec && space.available < need + (1 << 20))
        throw TableError("the optimal solver's table file needs " + std::to_string(need >> 20) +
                         " MB in " + path.parent_path().string() + ", only " +
                         std::to_string(space.available >> 20) + " MB are free");
    auto built =
        std::make_unique<Tables>(Tables::build(progress, choice.max_depth, choice.kind, cancel));
    // A failed write is not fatal: the tables in memory are complete and get used, and only a
    // later process has to build them again.
    try {
        base::write_file_atomic(path, built->file_bytes());
    } catch (const std::exception& e) {
        if (problem)
            *problem = e.what();
        else
            base::log_warning(std::string("optimal tables not stored: ") + e.what());
    }
    table_slot() = std::move(built);
    return *table_slot();
}

}  // namespace Optimal
