/*
 * Connects the launcher to the 4x4x4 engine: one function prepares the tables, the other copies
 * the engine's status for a screen.
 */
#include "app/launcher/four_tables_hook.h"

#include <stdexcept>

#include "engines/threephase/tools.h"

namespace app {

void PrepareFourByFourTables(const std::filesystem::path& tableFolder) {
    const std::filesystem::path engineFolder = ThreePhase::Tools::threePhasePath().parent_path();
    // Compares spelling only, without asking the disk: "a/./data" matches "a/data", but a relative
    // and an absolute path to one folder do not match.
    if (tableFolder.lexically_normal() != engineFolder.lexically_normal())
        throw std::runtime_error("the 4x4x4 tables live in " + engineFolder.string() + ", not " +
                                 tableFolder.string());
    ThreePhase::Tools::initTableSync();
}

FourTablesProgress FourByFourTablesProgress() {
    const ThreePhase::PreparationStatus status = ThreePhase::Tools::status();
    FourTablesProgress progress;
    progress.ready = ThreePhase::Tools::initTableOK.load();
    progress.phase = status.phase;
    progress.percent = status.percent;
    return progress;
}

}  // namespace app
