/*
 * Redraws one line of standard error in place and remembers that it did, so that a newline follows
 * just when there is a line to end.
 */
#include "cli/progress_bar.h"

#include <cstdio>
#include <string>

namespace cli {

void ProgressBar::operator()(std::string_view phase, double fraction) {
    const int width = 30;
    // Rounds to the nearest cell: 0.52 gives 16.1, cut to 16.
    const int filled = static_cast<int>(fraction * width + 0.5);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(width, ' ');
    std::fprintf(stderr, "\r[%s] %3d%% %-40.*s", bar.c_str(),
                 static_cast<int>(fraction * 100 + 0.5), static_cast<int>(phase.size()),
                 phase.data());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::finish() {
    if (drawn_) std::fputc('\n', stderr);
    drawn_ = false;
}

}  // namespace cli
