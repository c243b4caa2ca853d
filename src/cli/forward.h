#pragma once
// Hands a command line to a helper program of the front.
#include <filesystem>

namespace cli {

// libexec/cubewise/<program> of the tree the running program belongs to.
std::filesystem::path helper_path(const char* program);
// Replaces the process with the helper, the command line unchanged; returns only on failure,
// after saying why: kExitNoHelper when it is missing, kExitHelperBroken when it cannot run.
int exec_helper(const char* program, char** argv);

}  // namespace cli
