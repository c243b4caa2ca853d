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
// programs in bin/, two up for the helper programs in libexec/cubewise/. Throws PathError when
// the program's own file cannot be found; the working folder is never taken in its place.
std::filesystem::path executable_dir();
std::filesystem::path program_root();

// The program's file from the kernel's link to it (/proc/self/exe), else from the path it was
// started by (`exec_name`, relative to `start_folder`, the working folder at start); empty when
// neither names an existing file.
std::filesystem::path locate_executable(const std::filesystem::path& self_link,
                                        const char* exec_name,
                                        const std::filesystem::path& start_folder);

}  // namespace base
