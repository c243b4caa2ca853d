#pragma once
// Runs the built `cubewise` program with a private data folder and collects what it printed.
#include <string>
#include <vector>

#include "cube/notation.h"

namespace cli_test {

struct Run {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs cubewise with these arguments (each passed as one word) and this standard input.
Run run_cubewise(const std::vector<std::string>& args, const std::string& input = "");

// The lines of a text (the last one without its newline is kept too).
std::vector<std::string> lines_of(const std::string& text);

std::string scrambled_state(int size, const std::vector<std::string>& moves);
bool solves(const std::string& state, const std::string& moves);

}  // namespace cli_test
