#pragma once
// The local date as "yyyy-MM-dd".
#include <ctime>
#include <string>

namespace app {

std::string LocalTimeString();
std::string LocalDateString(std::time_t when);

}  // namespace app
