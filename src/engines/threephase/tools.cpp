/*
 * Fills the static tables of the 4x4x4 engine, from the two table files where they can be read and
 * by computing them otherwise, and keeps those files up to date. Requests come in through a
 * routine polled by its owner, which shares one worker thread, or through a blocking call that
 * waits for that worker or does the work itself. Both paths end in prepare(), which handles the
 * 3x3x3 file first and then the 4x4x4 file. One recursive mutex guards the filling, and the flags
 * initTableOK and Search::inited turn repeated requests into quick returns.
 */
#include "engines/threephase/tools.h"

#include <mutex>
#include <thread>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/sealed_file.h"
#include "engines/threephase/center1.h"
#include "engines/threephase/center2.h"
#include "engines/threephase/center3.h"
#include "engines/threephase/edge3.h"
#include "engines/threephase/errors.h"
#include "engines/threephase/last_stage_tables.h"
#include "engines/threephase/search.h"
#include "engines/threephase/table_file.h"
#include "engines/twophase/tools.h"

namespace ThreePhase {
namespace fs = std::filesystem;

std::atomic<bool> Tools::initTableOK{false};

namespace {

// The checksum trailer of threephase.data.
constexpr std::string_view kFileKind = "3phase";
constexpr uint32_t kFileVersion = 1;
// The values take (15582 * 36 + 1937880) * 4 = 9995328 bytes, so the limit of 16777216 leaves
// ample room for the trailer.
constexpr std::size_t kMaxFileBytes = 16u << 20;  // the file has about 10 MB

// Held by every step that fills the static tables.
std::recursive_mutex& tableMutex() {
    // Recursive because the steps nest on one thread: prepare, initTable, readTable and initFrom
    // each take it again.
    static std::recursive_mutex m;
    return m;
}

// The one preparation worker of the process.
struct Worker {
    std::mutex mutex;
    std::shared_ptr<WaitForDone> current;
    std::thread thread;
    int started = 0;
    ~Worker() {
        // Destroying a joinable std::thread ends the process through std::terminate, so exit waits
        // here for a preparation that is still running.
        if (thread.joinable()) thread.join();
    }
};

Worker& worker() {
    static Worker w;
    return w;
}

// Gives null for a finished preparation as well, so a caller that comes after a failure tries
// again instead of receiving the old error.
std::shared_ptr<WaitForDone> runningPreparation() {
    Worker& w = worker();
    std::lock_guard lock(w.mutex);
    if (w.current && w.current->keepWaiting()) return w.current;
    return nullptr;
}

// Thread body. Every exception has to end here, since one that left the thread would terminate the
// process; each path calls finish so that no waiter hangs.
void runPreparation(const std::shared_ptr<WaitForDone>& wait) {
    try {
        Tools::prepare();
        wait->finish(true, "");
    } catch (const std::exception& e) {
        base::log_error(std::string("4x4x4 table preparation failed: ") + e.what());
        wait->finish(false, e.what());
    } catch (...) {
        base::log_error("4x4x4 table preparation failed");
        wait->finish(false, "unknown failure");
    }
}

// The running preparation, or a new one on the worker thread.
std::shared_ptr<WaitForDone> startOrJoin() {
    Worker& w = worker();
    std::lock_guard lock(w.mutex);
    if (w.current && w.current->keepWaiting()) return w.current;
    // The previous worker has already reported its outcome, so this join is short. It is needed
    // because assigning to a std::thread that is still joinable terminates the process.
    if (w.thread.joinable()) w.thread.join();
    auto wait = std::make_shared<WaitForDone>();
    w.current = wait;
    try {
        w.thread = std::thread(runPreparation, wait);
        w.started++;
    } catch (const std::exception& e) {
        // The wait object is already published as current; without this finish, later callers
        // would join a preparation that never ends.
        wait->finish(false, std::string("cannot start the preparation: ") + e.what());
    }
    return wait;
}

const char* fileName(bool enableThreePhase) {
    return enableThreePhase ? "threephase.data" : "twophase.data";
}

}  // namespace

void WaitForDone::finish(bool ok, const std::string& why) {
    {
        // Setting the flag under the mutex keeps a waiter from missing the wake-up between testing
        // the flag and going to sleep. isDone comes last because pollers read it without the lock
        // and then use success and error.
        std::lock_guard lock(mutex_);
        error = why;
        success = ok;
        isDone = true;
    }
    cv_.notify_all();
}

void WaitForDone::wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return isDone.load(); });
}

// The first call either ends at once, when the tables are ready, or attaches to a worker; later
// calls only poll. ended_ is set before the action runs, so the action is not started a second
// time even if it throws.
bool TableRoutine::resume() {
    if (ended_) return false;
    if (!started_) {
        started_ = true;
        if (Tools::initTableOK) {
            ended_ = succeeded_ = true;
            if (action_) action_();
            return false;
        }
        wait_ = startOrJoin();
    }
    if (wait_->keepWaiting()) return true;
    ended_ = true;
    succeeded_ = wait_->success;
    if (succeeded_) {
        Tools::initTableOK = true;
        if (action_) action_();
    }
    return false;
}

int Tools::workersStarted() {
    Worker& w = worker();
    std::lock_guard lock(w.mutex);
    return w.started;
}

fs::path Tools::twoPhasePath() {
    return base::data_dir() / "data" / fileName(false);
}
fs::path Tools::threePhasePath() {
    return base::data_dir() / "data" / fileName(true);
}

TableRoutine Tools::initTableAsync(std::function<void()> action) {
    return TableRoutine(std::move(action));
}

// If a worker starts just after the check for a running one, the lock in prepare makes the two
// take turns, and the second finds initTableOK set.
void Tools::initTableSync() {
    if (initTableOK) return;
    if (auto running = runningPreparation()) {
        running->wait();
        if (!running->success) throw TableError(running->error);
        return;
    }
    prepare();
}

void Tools::prepare() {
    std::lock_guard lock(tableMutex());
    // Tested again under the lock, because another thread may have completed the preparation while
    // this one waited.
    if (initTableOK) return;
    Progress::start();
    try {
        const fs::path two = twoPhasePath(), three = threePhasePath();
        // Both files share this parent folder, so one call serves both; false keeps what is
        // already in it.
        CreateDirectory(two.parent_path(), false);
        initTable(two, false);
        initTable(three, true);
        initTableOK = true;
        Progress::finish(true, "");
    } catch (const std::exception& e) {
        Progress::finish(false, e.what());
        throw;
    } catch (...) {
        Progress::finish(false, "unknown failure");
        throw;
    }
}

void Tools::initTable(const fs::path& path, bool enableThreePhase) {
    std::lock_guard lock(tableMutex());
    if (!enableThreePhase) {
        // The 3x3x3 engine checks its own file, rebuilds a damaged one and reports progress.
        Progress::phase("3x3x3 tables");
        LastStage::prepareFile(path, [](std::string_view phase, double fraction) {
            // Turns the fraction into whole percent, cutting off the rest: 0.257 becomes 25.
            Progress::update(std::string(phase), static_cast<int>(fraction * 100));
        });
        return;
    }
    // With an error code, status does not throw. Something other than a regular file at the path,
    // such as a folder, stops the preparation instead of being replaced.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw TableError(path.string() + " is not a regular file");
    if (fs::exists(status)) {
        try {
            readTable(path, enableThreePhase);
            return;
        } catch (const std::exception& e) {
            base::log_error("table file " + path.string() + " is not usable (" + e.what() +
                            "); building it again");
        }
    }
    // Reached when the file is absent or could not be used. If only the writing fails,
    // Search::inited stays set, so a later attempt skips the computation and just writes.
    writeTable(path, enableThreePhase);
}

void Tools::readTable(const fs::path& path, bool enableThreePhase) {
    std::lock_guard lock(tableMutex());
    Progress::phase(std::string("reading ") + fileName(enableThreePhase));
    // A file far larger than the tables is refused before it is read.
    const auto bytes = base::read_file(
        path, enableThreePhase ? kMaxFileBytes : TwoPhase::Tools::kMaxTableFileBytes);
    if (!bytes) throw TableError("cannot read " + path.string());
    if (enableThreePhase) {
        std::string why;
        const auto content = base::unseal(*bytes, kFileKind, kFileVersion, why);
        if (!content) throw TableError("threephase.data: " + why);
        LittleEndianReader reader(*content);
        initFrom(reader);
    } else {
        LastStage::read(*bytes);
    }
}

void Tools::writeTable(const fs::path& path, bool enableThreePhase) {
    std::lock_guard lock(tableMutex());
    std::string bytes;
    if (enableThreePhase) {
        LittleEndianWriter writer;
        saveTo(writer);
        bytes = std::move(writer.bytes());
        // Kind and version must match what readTable passes to unseal, or the next start rejects
        // the file and builds it again.
        base::append_seal(bytes, kFileKind, kFileVersion);
    } else {
        Progress::phase("building the 3x3x3 tables");
        bytes = LastStage::write();
    }
    Progress::phase(std::string("writing ") + fileName(enableThreePhase));
    try {
        base::write_file_atomic(path, bytes);
    } catch (const fs::filesystem_error& e) {
        throw TableError(e.what());
    }
}

void Tools::CreateDirectory(const fs::path& path, bool del) {
    try {
        const bool exists = fs::exists(path);
        if (exists && !del) return;
        if (exists) fs::remove_all(path);
        fs::create_directories(path);
    } catch (const fs::filesystem_error& e) {
        throw TableError(std::string("cannot create the table folder: ") + e.what());
    }
}

void Tools::initFrom(LittleEndianReader& reader) {
    std::lock_guard lock(tableMutex());
    if (Search::inited) return;
    // Checked before any table is touched, so the reads below cannot run past the end and no
    // surplus bytes go unnoticed.
    if (reader.remaining() != TABLE_FILE_BYTES)
        throw TableError("threephase.data has " + std::to_string(reader.remaining()) +
                         " bytes, expected " + std::to_string(TABLE_FILE_BYTES));
    Progress::phase("preparing the centre tables");
    Center1::initSym();
    // Search::init passes true and follows with createMoveTable and dropRaw2Sym; here the move
    // table comes from the file instead.
    Center1::initSym2Raw(false);
    // The values have no markers between them, so the order, move table by rows and then pairing
    // words, must stay the same as in saveTo.
    for (auto& row : Center1::ctsmv)
        for (int& v : row) v = reader.readInt();
    if (!Center1::validMoveTable()) throw TableError("threephase.data: bad centre move table");
    Center1::createPrun();
    Center2::init();
    Center3::init();
    Progress::phase("preparing the pairing table");
    Edge3::initMvrot();
    Edge3::initRaw2Sym();
    Edge3::eprun.assign(Edge3::N_EPRUN_WORDS, 0);
    for (int& w : Edge3::eprun) w = reader.readInt();
    // Plausibility test of the loaded words: entry 0 must have distance 0, and the entry count
    // must equal the expected total.
    if (Edge3::getPruning(Edge3::eprun, 0) != 0 ||
        Edge3::countPrunEntries() != Edge3::prunValues[Edge3::MAX_DEPTH - 1])
        throw TableError("threephase.data: bad pairing pruning table");
    // Set last, so that after a rejected file Search::init still runs and refills everything.
    Search::inited = true;
}

void Tools::saveTo(LittleEndianWriter& writer) {
    std::lock_guard lock(tableMutex());
    // Tables already in memory are written as they are; otherwise the full computation runs first.
    if (!Search::inited) Search::init();
    writer.bytes().reserve(TABLE_FILE_BYTES);
    for (const auto& row : Center1::ctsmv)
        for (int v : row) writer.writeInt(v);
    for (int w : Edge3::eprun) writer.writeInt(w);
}

// Computes everything without a file. Unlike initFrom it also builds the 3x3x3 tables, and it
// creates the move and pairing tables that initFrom reads.
void Search::init() {
    if (inited) return;
    std::lock_guard lock(tableMutex());
    if (inited) return;
    Progress::phase("building the 3x3x3 tables");
    LastStage::build();
    Progress::phase("building the centre tables");
    Center1::initSym();
    Center1::initSym2Raw(true);
    Center1::createMoveTable();
    Center1::dropRaw2Sym();
    Center1::createPrun();
    Center2::init();
    Center3::init();
    Progress::phase("building the pairing table");
    Edge3::initMvrot();
    Edge3::initRaw2Sym();
    Edge3::createPrun();
    inited = true;
}

}  // namespace ThreePhase
