/*
 * Gives a program its shared name and version flag, parses its command line and turns the outcome
 * into an exit code.
 */
#include "cli/run_cli.h"

#include <exception>
#include <iostream>
#include <string>

#include "base/version.h"
#include "cli/commands.h"

namespace cli {

int run_cli(CLI::App& app, int argc, char** argv, const int& exit_code) {
    app.name(kProgramName);
    app.set_version_flag("--version",
                         std::string(kProgramName) + " " + std::string(base::version()));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kExitOk : kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << kProgramName << ": " << e.what() << "\n";
        return kExitFailure;
    }
    // The callback wrote to the caller's variable during the parse, and the reference makes that
    // value visible here.
    return exit_code;
}

}  // namespace cli
