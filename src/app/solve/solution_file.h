#pragma once
// The solution saved as a text file: the moves, the cube string it solves and the date, in a
// file of its own (never over an earlier one) in the user's documents folder.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The file's text: a heading line, then "Date:", "Cube (NxNxN):" and "Moves (K):" lines.
std::string SolutionFileText(const std::vector<std::string>& moves, const std::string& cube,
                             int size, std::time_t when);

// $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home folder, else the data
// folder.
std::filesystem::path SolutionFolder();

// Writes `text` (atomically) to "cubewise-solution-<date>-<time>.txt" in `folder`, with "-2",
// "-3", ... when that name is taken; creates the folder. Returns the file written; throws
// std::runtime_error naming the file when it cannot be written.
std::filesystem::path SaveSolutionFile(const std::filesystem::path& folder, const std::string& text,
                                       std::time_t when);

}  // namespace app
