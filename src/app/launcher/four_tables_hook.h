#pragma once
// The hook the launcher's table preparation calls to read or build the 4x4x4 solver tables in
// `<data folder>/data`.
#include <filesystem>

namespace app {

// Until the 4x4x4 engine's preparation is linked in, this throws std::runtime_error saying
// so; the preparation then ends as failed and nothing is marked prepared.
void PrepareFourByFourTables(const std::filesystem::path& tableFolder);

}  // namespace app
