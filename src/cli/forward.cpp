/*
 * Finds a helper program below the program's root and replaces the running process with it,
 * turning a failed start into an exit code.
 */
#include "cli/forward.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/paths.h"
#include "cli/commands.h"

namespace cli {

std::filesystem::path helper_path(const char* program) {
    return base::program_root() / "libexec" / "cubewise" / program;
}

int exec_helper(const char* program, char** argv) {
    std::string path;
    try {
        path = helper_path(program).string();
    } catch (const base::PathError& e) {
        std::cerr << "cubewise: cannot start " << program << ": " << e.what() << "\n";
        return kExitNoHelper;
    }
    ::execv(path.c_str(), argv);
    // Saved at once, because the output below may change errno.
    const int error = errno;
    std::cerr << "cubewise: cannot start " << path << ": " << std::strerror(error) << "\n";
    // ENOTDIR means that part of the path is not a folder, so the helper counts as missing too.
    return error == ENOENT || error == ENOTDIR ? kExitNoHelper : kExitHelperBroken;
}

}  // namespace cli
