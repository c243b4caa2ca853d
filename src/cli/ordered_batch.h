#pragma once
// Runs a job per input line on several threads and hands the results on in input order.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace cli {

struct LineResult {
    std::string out;  // for standard output
    std::string err;  // for standard error
    int exit_code = 0;
};

// Longest input line handed to a job; the rest of a longer line is skipped unread.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Reads lines (a trailing '\r' dropped) until the end of `in`, runs `job` on each with up to
// `jobs` threads, and calls `emit` for every result in input order as soon as it and all
// before it are done. A line longer than kMaxLineBytes gives an error line (exit code 2)
// without reaching `job`. Returns the largest exit code.
int run_ordered(std::istream& in, int jobs,
                const std::function<LineResult(const std::string&)>& job,
                const std::function<void(const LineResult&)>& emit);

}  // namespace cli
