#pragma once
// The program's version: the project VERSION of the build, the one place it is set.
#include <string_view>

namespace base {

std::string_view version();  // e.g. "0.1.0"

}  // namespace base
