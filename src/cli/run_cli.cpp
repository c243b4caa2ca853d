/*
 * Parses and runs first and flushes standard output afterwards, so that the exit code also tells
 * whether the output was written.
 */
#include "cli/run_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "base/version.h"
#include "cli/commands.h"

namespace cli {
namespace {

// Flushes standard output; a command whose output could not be written has failed.
int with_output_written(int exit_code) {
    // Cleared so that an old error number is not given as the reason for a failed flush.
    errno = 0;
    std::cout.flush();
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (written) return exit_code;
    const int error = errno;
    std::cerr << kProgramName << ": cannot write the output"
              << (error ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    // A command that already failed keeps its own code.
    return exit_code == kExitOk ? kExitFailure : exit_code;
}

int parse_and_run(CLI::App& app, int argc, char** argv, const int& exit_code) {
    app.name(kProgramName);
    app.set_version_flag("--version",
                         std::string(kProgramName) + " " + std::string(base::version()));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version as exceptions; exit prints the text and returns
        // 0 for those two.
        return app.exit(e) == 0 ? kExitOk : kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << kProgramName << ": " << e.what() << "\n";
        return kExitFailure;
    }
    // A reference, so this reads the value as it stands after the parse.
    return exit_code;
}

}  // namespace

int run_cli(CLI::App& app, int argc, char** argv, const int& exit_code) {
    return with_output_written(parse_and_run(app, argc, argv, exit_code));
}

}  // namespace cli
