#pragma once
// Whole-file reads and crash-safe writes (temporary file, flush, rename).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Writes `bytes` to `path` through a temporary file in the same folder, flushed to disk and
// renamed over the target, creating missing folders. Throws std::runtime_error on failure;
// the previous file stays intact. Temporary files that earlier writes of this same file left
// are removed first (see remove_stale_temp_files).
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nullopt when it cannot be opened or read, or is not a regular file (a
// folder, a pipe or a device is never read). With `max_bytes`, a larger file is refused from
// its size before anything is read, and one that grows past it while being read is refused
// once it does; both get an error line naming the file.
std::optional<std::string> read_file(const std::filesystem::path& path);
std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes);

// True for the names of the temporary files write_file_atomic creates ("<name>.tmp<pid>-<n>");
// `pid` receives the process that created it.
bool is_temp_file_name(std::string_view name, long& pid);

// Removes the temporary files that atomic writes of `target` left beside it
// ("<target name>.tmp<pid>-<n>") whose writer process is gone or that are older than
// `max_age`; returns how many it removed. Other files, the temporary files of other targets
// included, are never touched.
int remove_stale_temp_files(const std::filesystem::path& target,
                            std::chrono::seconds max_age = std::chrono::hours(1));

}  // namespace base
