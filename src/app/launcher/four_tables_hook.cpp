/*
 * Runs the cube engine's 4x4x4 table preparation and passes on its progress.
 */
#include "app/launcher/four_tables_hook.h"

#include <stdexcept>

#include "cube/tables.h"

namespace app {

void PrepareFourByFourTables(const std::filesystem::path& tableFolder) {
    const std::filesystem::path engineFolder = cube::four_table_files().front().parent_path();
    // Compares paths as text without asking the disk: "a/./data" matches "a/data", but a relative
    // path never matches an absolute one.
    if (tableFolder.lexically_normal() != engineFolder.lexically_normal())
        throw std::runtime_error("the 4x4x4 tables live in " + engineFolder.string() + ", not " +
                                 tableFolder.string());
    cube::prepare_four_tables();
}

FourTablesProgress FourByFourTablesProgress() {
    return cube::four_tables_status();
}

}  // namespace app
