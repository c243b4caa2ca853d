#include "app/launcher/four_tables_hook.h"

#include <stdexcept>

namespace app {

void PrepareFourByFourTables(const std::filesystem::path& tableFolder) {
    throw std::runtime_error("the 4x4x4 table preparation is not built in yet (tables folder " +
                             tableFolder.string() + ")");
}

}  // namespace app
