/*
 * Builds a CLI11 validator that accepts finite numbers within a closed range and otherwise returns
 * the error text.
 */
#include "cli/option_checks.h"

#include <cmath>
#include <sstream>
#include <string>

namespace cli {

CLI::Validator finite_range(double low, double high) {
    std::ostringstream range;
    range << "[" << low << " - " << high << "]";
    return CLI::Validator(
        [low, high, range = range.str()](std::string& text) -> std::string {
            double value = 0;
            // The test for finite values is needed for NaN, which compares false with both bounds
            // and would pass them.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < low ||
                value > high)
                return "Value " + text + " is not a number in " + range;
            return {};
        },
        "FLOAT in " + range.str());
}

}  // namespace cli
