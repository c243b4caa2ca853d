/*
 * Formats a moment as a local calendar date; LocalTimeString also gives only today's date, and a
 * failed conversion gives 1970-01-01.
 */
#include "app/util/local_time.h"

#include <array>

namespace app {

std::string LocalDateString(std::time_t when) {
    std::tm parts{};
    if (!localtime_r(&when, &parts)) return "1970-01-01";
    std::array<char, 32> text{};
    const size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%d", &parts);
    return std::string(text.data(), n);
}

std::string LocalTimeString() {
    return LocalDateString(std::time(nullptr));
}

}  // namespace app
