#include "engines/threephase/last_stage_tables.h"

#include "base/atomic_file.h"
#include "engines/threephase/errors.h"
#include "engines/twophase/coord_cube.h"
#include "engines/twophase/search.h"
#include "engines/twophase/table_io.h"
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
        TwoPhase::TableReader reader(bytes);
        TwoPhase::Tools::initFrom(reader);
    } catch (const TwoPhase::TableFileError& e) {
        throw TableError(std::string("twophase.data: ") + e.what());
    }
}

std::string write() {
    TwoPhase::TableWriter writer;
    TwoPhase::Tools::saveTo(writer);
    return writer.bytes();
}

void prepareFile(const std::filesystem::path& path, const ProgressFn& progress) {
    if (!complete()) TwoPhase::Tools::ensure_tables(path, progress);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) base::write_file_atomic(path, write());
}

}  // namespace ThreePhase::LastStage
