/*
 * Turns a finished solution into readable text, picks a folder for it and writes it under a name
 * stamped with the time. The three public functions are independent steps: the caller passes the
 * text and the folder on to the save. Giving the same time to text and save keeps the date inside
 * the file and the one in its name in step.
 */
#include "app/solve/solution_file.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "base/atomic_file.h"
#include "base/paths.h"

namespace app {
namespace {

std::string Format(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char out[64];
    // strftime returns 0 when the result does not fit the 64 bytes, and the buffer is then
    // unspecified, so it is not read.
    return std::strftime(out, sizeof out, format, &local) ? std::string(out) : std::string();
}

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::string SolutionFileText(const std::vector<std::string>& moves, const std::string& cube,
                             int size, std::time_t when) {
    std::string line;
    for (const std::string& m : moves) line += (line.empty() ? "" : " ") + m;
    const std::string order = std::to_string(size);
    return "Cubewise solution\n"
           "Date: " +
           Format(when, "%Y-%m-%d %H:%M") + "\nCube (" + order + "x" + order + "x" + order +
           "): " + cube + "\nMoves (" + std::to_string(moves.size()) + "): " + line + "\n";
}

std::filesystem::path SolutionFolder() {
    std::error_code ec;
    if (auto documents = FromEnv("XDG_DOCUMENTS_DIR"); !documents.empty()) return documents;
    const std::filesystem::path home = FromEnv("HOME");
    if (home.empty()) return base::data_dir();
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    if (std::filesystem::is_directory(home / "Documents", ec)) return home / "Documents";
    return home;
}

std::filesystem::path SaveSolutionFile(const std::filesystem::path& folder, const std::string& text,
                                       std::time_t when) {
    const std::string stem = "cubewise-solution-" + Format(when, "%Y%m%d-%H%M%S");
    std::filesystem::path file = folder / (stem + ".txt");
    std::error_code ec;
    // Tries the plain name, then "-2" up to "-999"; the check after the loop tells a free last
    // name from a taken one.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = folder / (stem + "-" + std::to_string(n) + ".txt");
    if (std::filesystem::exists(file, ec))
        throw std::runtime_error(file.string() + ": too many solutions saved this second");
    try {
        base::write_file_atomic(file, text);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    return file;
}

}  // namespace app
