#pragma once
// Every subcommand of `cubewise`, the program that runs it and a one-line example. The front
// runs its own commands in-process and hands the others to a helper program, so the solver
// commands never load the libraries of the camera and the window.
#include <span>
#include <string>

namespace cli {

struct CommandInfo {
    const char* name;
    const char* program;  // helper program in libexec/cubewise, or nullptr: the front itself
    const char* summary;  // shown by the front's --help for the helper's commands
    const char* example;  // arguments after "cubewise"
};

std::span<const CommandInfo> command_table();
// The entry for `name`, or nullptr.
const CommandInfo* find_command(const std::string& name);
// The "Examples:" block of the front's --help.
std::string examples_text();

}  // namespace cli
