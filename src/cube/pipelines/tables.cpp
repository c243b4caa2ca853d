/*
 * Prepares, locates and reports on the engines' tables by passing each call to the Classic,
 * TwoPhase, Optimal or ThreePhase engine and turning results into the plain types of
 * cube/tables.h. No state is kept here; the tables and their progress belong to the engines.
 * Nothing is caught either, so an engine's exception reaches the caller, while other failures come
 * back as a text in which empty means success.
 */
#include "cube/tables.h"

#include <chrono>
#include <thread>

#include "engines/classic/classic.h"
#include "engines/optimal/optimal.h"
#include "engines/threephase/threephase.h"
#include "engines/twophase/twophase.h"

namespace cube {

void prepare_classic_tables() {
    Classic::sharedTables();
}

void keep_classic_tables_in(const std::filesystem::path& folder) {
    Classic::keepTablesIn(folder);
}

std::filesystem::path twophase_table_file() {
    return TwoPhase::Tools::default_table_path();
}

TableFileOutcome prepare_twophase_tables(const std::filesystem::path& path,
                                         const TableProgress& progress) {
    using Engine = TwoPhase::Tools::PrepareResult::Source;
    const TwoPhase::Tools::PrepareResult r = TwoPhase::Tools::ensure_tables(path, progress);
    TableFileOutcome out;
    out.path = r.path;
    // Any source other than Read or Built is reported as AlreadyPrepared.
    out.source = r.source == Engine::Read    ? TableFileOutcome::Source::Read
                 : r.source == Engine::Built ? TableFileOutcome::Source::Built
                                             : TableFileOutcome::Source::AlreadyPrepared;
    out.written = r.written;
    out.problem = r.problem;
    return out;
}

std::filesystem::path optimal_table_file() {
    return Optimal::table_path();
}

uint64_t optimal_table_bytes() {
    return Optimal::table_bytes();
}

bool optimal_tables_ready() {
    return Optimal::tables_ready();
}

std::string prepare_optimal_tables(const TableProgress& progress, const std::atomic<bool>* cancel) {
    std::string problem;
    Optimal::shared_tables(progress, &problem, cancel);
    return problem;
}

std::vector<std::filesystem::path> four_table_files() {
    return {ThreePhase::Tools::twoPhasePath(), ThreePhase::Tools::threePhasePath()};
}

void prepare_four_tables() {
    ThreePhase::Tools::initTableSync();
}

std::string prepare_four_tables_watched(const TableProgress& progress) {
    ThreePhase::TableRoutine routine = ThreePhase::Tools::initTableAsync();
    // Polling keeps the progress callback on the calling thread, at the cost of noticing the end
    // up to about 100 ms late. A percent of 45 is reported as 0.45, and a status without a phase
    // is not reported.
    while (routine.resume()) {
        const ThreePhase::PreparationStatus status = ThreePhase::Tools::status();
        if (progress && !status.phase.empty()) progress(status.phase, status.percent / 100.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (routine.succeeded()) return {};
    // A failure without its own text needs a general one, since an empty return would read as
    // success.
    const std::string error = ThreePhase::Tools::status().error;
    return error.empty() ? "the 4x4x4 tables could not be prepared" : error;
}

FourTablesStatus four_tables_status() {
    const ThreePhase::PreparationStatus status = ThreePhase::Tools::status();
    FourTablesStatus out;
    out.ready = ThreePhase::Tools::initTableOK.load();
    out.phase = status.phase;
    out.percent = status.percent;
    return out;
}

}  // namespace cube
