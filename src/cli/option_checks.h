#pragma once
// Checks for option values that CLI11's own range checks let through.
#include <CLI/CLI.hpp>

namespace cli {

// A finite number from `low` to `high`; "nan" and "inf" are refused.
CLI::Validator finite_range(double low, double high);

}  // namespace cli
