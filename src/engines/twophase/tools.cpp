/*
 * Keeps the two-phase engine's tables on disk between runs, and rebuilds them when the stored copy
 * cannot be used. One list of arrays drives both writing and reading, so its order is the file
 * layout. On the way in, the seal is checked, values are decoded into private memory, compared
 * with recomputed tables or sampled, and only then put into use. Preparation runs under its own
 * mutex, while changes to the shared tables happen under the unique table lock and writing them
 * out under the shared one.
 */
#include "engines/twophase/tools.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/sealed_file.h"
#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/move_masks.h"
#include "engines/twophase/prun_build.h"
#include "engines/twophase/table_state.h"

namespace TwoPhase::Tools {
namespace {

using CC = CoordCube;
using CU = CubieCube;

// Char is a uint16_t written as one UTF-8 character, so its size in the file depends on the value:
// 100 takes one byte, 1000 two and 3000 three.
enum class Form { Char, Byte, Int };

// A type-erased view of one static table: data points at the live array, not a copy, and form says
// which element type to cast it to.
struct FileArray {
    const char* name;
    Form form;
    void* data;
    int count;
    int limit;  // every value lies below it; 0 for pruning words
};

template <class T, size_t N>
FileArray entry(const char* name, Form form, T (&a)[N], int limit) {
    return {name, form, a, static_cast<int>(N), limit};
}
template <class T, size_t R, size_t C>
FileArray entry(const char* name, Form form, T (&a)[R][C], int limit) {
    // Rows are laid end to end, so with 18 columns flat index 20 is row 1, column 2.
    return {name, form, &a[0][0], static_cast<int>(R * C), limit};
}

// The arrays of the file, in file order.
std::array<FileArray, 24> fileArrays() {
    // Changing the order, form or extent of an entry changes the file layout, and files already
    // written would no longer decode correctly.
    const Form c = Form::Char, b = Form::Byte, i = Form::Int;
    return {{
        entry("FlipS2R", c, CU::FlipS2R, CC::N_FLIP),
        entry("TwistS2R", c, CU::TwistS2R, CC::N_TWIST),
        entry("EPermS2R", c, CU::EPermS2R, CC::N_PERM),
        entry("FlipR2S", c, CU::FlipR2S, CC::N_FLIP_SYM * 8),
        entry("TwistR2S", c, CU::TwistR2S, CC::N_TWIST_SYM * 8),
        entry("EPermR2S", c, CU::EPermR2S, CC::N_PERM_SYM * 16),
        entry("Perm2CombP", b, CU::Perm2CombP, CC::N_COMB),
        entry("MPermInv", b, CU::MPermInv, CC::N_MPERM),
        entry("PermInvEdgeSym", c, CU::PermInvEdgeSym, CC::N_PERM_SYM * 16),
        entry("UDSliceMove", c, CC::UDSliceMove, CC::N_SLICE),
        entry("TwistMove", c, CC::TwistMove, CC::N_TWIST_SYM * 8),
        entry("FlipMove", c, CC::FlipMove, CC::N_FLIP_SYM * 8),
        entry("UDSliceConj", c, CC::UDSliceConj, CC::N_SLICE),
        entry("UDSliceTwistPrun", i, CC::UDSliceTwistPrun, 0),
        entry("UDSliceFlipPrun", i, CC::UDSliceFlipPrun, 0),
        entry("CPermMove", c, CC::CPermMove, CC::N_PERM_SYM * 16),
        entry("EPermMove", c, CC::EPermMove, CC::N_PERM_SYM * 16),
        entry("MPermMove", c, CC::MPermMove, CC::N_MPERM),
        entry("MPermConj", c, CC::MPermConj, CC::N_MPERM),
        entry("CCombPConj", c, CC::CCombPConj, CC::N_COMB),
        entry("MCPermPrun", i, CC::MCPermPrun, 0),
        entry("EPermCCombPPrun", i, CC::EPermCCombPPrun, 0),
        entry("FlipS2RF", c, CU::FlipS2RF, CC::N_FLIP),
        entry("TwistFlipPrun", i, CC::TwistFlipPrun, 0),
    }};
}

// Widens to int64_t so that unsigned 16-bit values and signed 32-bit words fit one type without
// changing value.
int64_t valueAt(const FileArray& a, int k) {
    switch (a.form) {
        case Form::Char:
            return static_cast<const uint16_t*>(a.data)[k];
        case Form::Byte:
            return static_cast<const uint8_t*>(a.data)[k];
        case Form::Int:
            return static_cast<const int32_t*>(a.data)[k];
    }
    return 0;
}

// Samples per pruning table in the neighbour check of a read file.
constexpr int kPrunSamples = 16384;
// Entries per move-mask table recomputed when a file is read.
constexpr int kMaskSamples = 4096;
constexpr std::string_view kFileKind = "twophase";

// Separate from tableMutex because ensure_tables holds it across calls that lock tableMutex
// themselves.
std::mutex& prepareMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void saveTo(TableWriter& writer) {
    // Completes the tables before the shared lock is taken, since building them needs the same
    // mutex exclusively.
    CC::init(true);
    std::shared_lock lock(detail::tableMutex());
    for (const FileArray& a : fileArrays()) {
        for (int k = 0; k < a.count; k++) {
            const int64_t v = valueAt(a, k);
            switch (a.form) {
                case Form::Char:
                    writer.writeChar(static_cast<uint16_t>(v));
                    break;
                case Form::Byte:
                    writer.writeByte(static_cast<uint8_t>(v));
                    break;
                case Form::Int:
                    writer.writeInt(static_cast<int32_t>(v));
                    break;
            }
        }
    }
}

namespace {

// initFrom; with masks, the move masks are taken from them instead of being built.
void readTables(TableReader& reader, const std::string_view* masks) {
    if (detail::level() == 2) return;
    const auto arrays = fileArrays();
    // Everything is decoded here first, so a short or malformed file throws before any shared
    // table is touched.
    std::vector<std::vector<int64_t>> staged(arrays.size());
    for (size_t n = 0; n < arrays.size(); n++) {
        const FileArray& a = arrays[n];
        staged[n].resize(a.count);
        for (int k = 0; k < a.count; k++) {
            int64_t v = a.form == Form::Char   ? reader.readChar()
                        : a.form == Form::Byte ? reader.readByte()
                                               : reader.readInt();
            if (a.limit != 0 && v >= a.limit)
                throw TableFileError(std::string(a.name) + "[" + std::to_string(k) +
                                     "] is out of range");
            staged[n][k] = v;
        }
    }
    if (!reader.atEnd())
        throw TableFileError("the table file is longer than its tables (" +
                             std::to_string(reader.position()) + " bytes expected)");

    std::unique_lock lock(detail::tableMutex());
    // Checked again under the lock, because another thread may have completed the tables while
    // this one was decoding.
    if (detail::level() == 2) return;
    // The symmetry and move tables are cheap: recompute them and require the file to agree.
    detail::buildMoveTables();
    // The recomputed values are already in place, so these arrays are only compared, never copied
    // from the file.
    for (size_t n = 0; n < arrays.size(); n++) {
        const FileArray& a = arrays[n];
        if (a.form == Form::Int) continue;
        for (int k = 0; k < a.count; k++)
            if (valueAt(a, k) != staged[n][k])
                throw TableFileError(std::string(a.name) + "[" + std::to_string(k) +
                                     "] disagrees with the computed table");
    }
    // Pruning tables: check a copy against the verified move tables before taking it in.
    std::vector<std::vector<int32_t>> prun;
    std::vector<std::pair<const FileArray*, size_t>> targets;
    for (const PrunSpec& prunTable : prunSpecs()) {
        // Finds the staged data by the table's address. The loop ends only at a match, so every
        // table in prunSpecs() must also be listed in fileArrays().
        size_t n = 0;
        while (arrays[n].data != prunTable.table) n++;
        std::vector<int32_t> words(staged[n].begin(), staged[n].end());
        PrunSpec copy = prunTable;
        // Points the check at the file's words, leaving the live pruning table untouched until all
        // of them have passed.
        copy.table = words.data();
        if (std::string why = checkPrunTable(copy, kPrunSamples); !why.empty())
            throw TableFileError(why);
        prun.push_back(std::move(words));
        // Stores an index into prun rather than a pointer, as prun may reallocate while it grows;
        // arrays has a fixed size, so pointers into it stay valid.
        targets.emplace_back(&arrays[n], prun.size() - 1);
    }
    // Swapped, so that the previous tables can be restored when the masks are not sound.
    auto swapIn = [&targets, &prun] {
        // Swapping is its own inverse: a second call puts the previous words back.
        for (auto [a, p] : targets)
            std::swap_ranges(prun[p].begin(), prun[p].end(), static_cast<int32_t*>(a->data));
    };
    swapIn();
    if (masks != nullptr) {
        if (std::string why = MoveMasks::readFrom(*masks, kMaskSamples); !why.empty()) {
            swapIn();
            // Above level 0 masks were already in use, so they are rebuilt from the restored
            // tables. At level 0 there are none to restore.
            if (detail::level() > 0) MoveMasks::build();
            throw TableFileError(why);
        }
    }
    // The level is raised last, once all data is in place. Without masks from the file, setLevel
    // builds them from the tables just swapped in.
    detail::setLevel(2, masks != nullptr);
}

}  // namespace

void initFrom(TableReader& reader) {
    readTables(reader, nullptr);
}

std::string fileBytes() {
    TableWriter writer;
    saveTo(writer);
    std::string out = writer.bytes();
    {
        // saveTo has released its own shared lock by now and left the tables complete, so the
        // masks can be read under a new one.
        std::shared_lock lock(detail::tableMutex());
        MoveMasks::writeTo(out);
    }
    // Sealed last, because the checksum has to cover both the arrays and the masks.
    base::append_seal(out, kFileKind, kTableFileVersion);
    return out;
}

void readFileBytes(std::string_view file) {
    if (detail::level() == 2) return;
    std::string why;
    const auto content = base::unseal(file, kFileKind, kTableFileVersion, why);
    if (!content) throw TableFileError(why);
    // Without this test the unsigned subtraction below would wrap around on short content.
    if (content->size() < MoveMasks::kFileBytes)
        throw TableFileError("the table file is too short for its move masks");
    // The masks are a tail of fixed size, so the split needs no stored offset.
    const std::string_view masks = content->substr(content->size() - MoveMasks::kFileBytes);
    TableReader reader(content->substr(0, content->size() - MoveMasks::kFileBytes));
    readTables(reader, &masks);
}

std::filesystem::path default_table_path() {
    return base::data_dir() / "data" / "twophase.data";
}

PrepareResult ensure_tables(const std::filesystem::path& path, const ProgressFn& progress) {
    // Held to the end, so a concurrent caller waits here, then finds level 2 and returns
    // AlreadyPrepared.
    std::lock_guard prep(prepareMutex());
    PrepareResult result;
    result.path = path;
    if (detail::level() == 2) return result;

    // A folder or a special file in its place is never read nor replaced.
    std::error_code ec;
    // The error_code overload does not throw. A missing path or a failed query leaves occupied
    // false, and a link is judged by its target.
    const auto status = std::filesystem::status(path, ec);
    const bool occupied =
        std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    if (occupied) {
        result.problem = path.string() + " is not a regular file";
        base::log_error("twophase: " + result.problem + "; the tables are kept in memory only");
    } else if (auto bytes = base::read_file(path, kMaxTableFileBytes)) {
        report(progress, "reading twophase.data", 0.0);
        try {
            readFileBytes(*bytes);
            result.source = PrepareResult::Source::Read;
            report(progress, "reading twophase.data", 1.0);
            return result;
        } catch (const TableFileError& e) {
            // Stays set after a successful rebuild, so a result can be Built and written and still
            // tell why the old file was rejected.
            result.problem = e.what();
            base::log_error("twophase: table file " + path.string() + " is not usable (" +
                            e.what() + "); rebuilding it");
        }
    }

    {
        // This scope must close before fileBytes() runs, which locks the same mutex again. The
        // level is retested because the tables can also be completed outside ensure_tables.
        std::unique_lock lock(detail::tableMutex());
        if (detail::level() != 2) detail::buildTables(true, progress);
    }
    result.source = PrepareResult::Source::Built;
    if (occupied) return result;
    report(progress, "writing twophase.data", 0.0);
    // A failed write is not fatal: the tables are already usable in memory, so only written stays
    // false and problem gives the reason.
    try {
        base::write_file_atomic(path, fileBytes());
        result.written = true;
        report(progress, "writing twophase.data", 1.0);
    } catch (const std::exception& e) {
        result.problem = e.what();
        base::log_error(std::string("twophase: cannot write the table file: ") + e.what());
    }
    return result;
}

PrepareResult ensure_tables(const ProgressFn& progress) {
    return ensure_tables(default_table_path(), progress);
}

}  // namespace TwoPhase::Tools
