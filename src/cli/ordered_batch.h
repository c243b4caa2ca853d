#pragma once
// Runs a job per input line on several threads and hands the results on in input order.
#include <functional>
#include <istream>
#include <string>

namespace cli {

struct LineResult {
    std::string out;  // for standard output
    std::string err;  // for standard error
    int exit_code = 0;
};

// Reads lines (a trailing '\r' dropped) until the end of `in`, runs `job` on each with up to
// `jobs` threads, and calls `emit` for every result in input order as soon as it and all
// before it are done. Returns the largest exit code.
int run_ordered(std::istream& in, int jobs,
                const std::function<LineResult(const std::string&)>& job,
                const std::function<void(const LineResult&)>& emit);

}  // namespace cli
