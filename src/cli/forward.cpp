/*
 * Starts a helper program in place of the running one: the path is built from the program root,
 * and execv then either does not return or leaves its reason in errno.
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
    const std::string path = helper_path(program).string();
    ::execv(path.c_str(), argv);
    std::cerr << "cubewise: cannot start " << path << ": " << std::strerror(errno) << "\n";
    return kExitUnavailable;
}

}  // namespace cli
