/*
 * Passes the table work on to the 3x3x3 engine and reports the failures it checks for as
 * TableError. prepareFile has two paths: with the tables already in memory it only sees to it that
 * a file exists, otherwise ensure_tables does the work.
 */
#include "engines/threephase/last_stage_tables.h"

#include "base/atomic_file.h"
#include "engines/threephase/errors.h"
#include "engines/twophase/coord_cube.h"
#include "engines/twophase/search.h"
#include "engines/twophase/tools.h"

namespace ThreePhase::LastStage {

bool complete() {
    return TwoPhase::CoordCube::initLevel() == 2;
}

void build() {
    TwoPhase::Search::init();
}

void read(const std::string& bytes) {
    try {
        TwoPhase::Tools::readFileBytes(bytes);
    } catch (const TwoPhase::TableFileError& e) {
        throw TableError(std::string("twophase.data: ") + e.what());
    }
}

std::string write() {
    return TwoPhase::Tools::fileBytes();
}

void prepareFile(const std::filesystem::path& path, const ProgressFn& progress) {
    if (complete()) {
        // Tables prepared earlier in this process (or from another file): write them when the
        // file is missing; anything else in its place is an error.
        std::error_code ec;
        // The error code overload does not throw on a failed query. A regular file already at the
        // path is kept without a look at its contents.
        const auto status = std::filesystem::status(path, ec);
        if (std::filesystem::is_regular_file(status)) return;
        if (std::filesystem::exists(status))
            throw TableError(path.string() + " is not a regular file");
        try {
            base::write_file_atomic(path, write());
        } catch (const std::exception& e) {
            throw TableError(e.what());
        }
        return;
    }
    const auto result = TwoPhase::Tools::ensure_tables(path, progress);
    // Here a fresh build that was not written counts as a failure.
    if (result.source == TwoPhase::Tools::PrepareResult::Source::Built && !result.written)
        throw TableError(result.problem);
}

}  // namespace ThreePhase::LastStage
