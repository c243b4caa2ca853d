#pragma once
// The tables of the 3x3x3 engine that finishes the 4x4x4, as the preparation sees them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ThreePhase::LastStage {

using ProgressFn = std::function<void(std::string_view phase, double fraction)>;

// True when every table of the 3x3x3 engine is complete.
bool complete();
// Builds every table of the 3x3x3 engine (returns at once when they are complete).
void build();
// Fills the tables from the bytes of its table file; throws when they are not a sound file.
void read(const std::string& bytes);
// The bytes of its table file (builds the tables first when needed).
std::string write();
// Reads the file at path when it is sound, else builds the tables and writes it; reports
// progress while it builds.
void prepareFile(const std::filesystem::path& path, const ProgressFn& progress);

}  // namespace ThreePhase::LastStage
