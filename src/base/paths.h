#pragma once
// The two folders the program reads and writes: the read-only resource folder and the
// persistent data folder.
#include <filesystem>
#include <stdexcept>

namespace base {

struct PathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resource folder: set_resource_dir, else $CUBEWISE_RESOURCES, else <root>/share/cubewise
// (installed) or <root>/resources (build tree), whichever exists; see program_root().
std::filesystem::path resource_dir();
void set_resource_dir(const std::filesystem::path& dir);
// resource_dir() / name; throws PathError for a name that is absolute or climbs out ("..").
std::filesystem::path resource_path(const std::string& name);

// Data folder: set_data_dir, else $CUBEWISE_DATA, else $XDG_DATA_HOME/cubewise, else
// $HOME/.local/share/cubewise. Throws PathError when the result would be empty or relative,
// so a missing base can never turn a data path into one under "/".
std::filesystem::path data_dir();
void set_data_dir(const std::filesystem::path& dir);

// The folder of the running program, and the root of its tree: the parent of bin/ for the
// programs in bin/, two up for the helper programs in libexec/cubewise/.
std::filesystem::path executable_dir();
std::filesystem::path program_root();

}  // namespace base
