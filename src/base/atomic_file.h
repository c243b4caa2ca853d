#pragma once
// Whole-file reads and crash-safe writes (temporary file, flush, rename).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Writes `bytes` to `path` through a temporary file in the same folder, flushed to disk and
// renamed over the target, creating missing folders. Throws std::runtime_error on failure;
// the previous file stays intact.
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::string> read_file(const std::filesystem::path& path);

}  // namespace base
