/*
 * Keeps the fixed list of subcommands in one constant array and answers questions from it: the
 * whole list, a lookup by name, and the text of examples for the help.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

constexpr const char* kVision = "cubewise-vision";
constexpr const char* kApp = "cubewise-app";

// The first four entries have a null second field and an empty description. The others name
// kVision or kApp and carry their own description.
constexpr std::array kCommands = {
    CommandInfo{"solve", nullptr, "", "solve UULDFBFRFRDRRUDBFDLBLLUB"},
    CommandInfo{"state", nullptr, "", "state --size 3 \"R U R' U'\""},
    CommandInfo{"tables", nullptr, "", "tables"},
    CommandInfo{"bench", nullptr, "", "bench --size 3 --count 50"},
    CommandInfo{"scan", kVision, "find the sticker grid of a face in pictures and read it",
                "scan face.png --json"},
    CommandInfo{"scan-cube", kVision,
                "read a whole cube from six face pictures (U, R, F, D, L, B) and print its "
                "sticker letters",
                "scan-cube u.png r.png f.png d.png l.png b.png --solve"},
    CommandInfo{"app", kApp, "run the app in a window, or --headless", "app --camera /dev/video0"},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const CommandInfo> command_table() {
    return kCommands;
}

const CommandInfo* find_command(const std::string& name) {
    // The whole name must match, so scan does not find scan-cube. The result points into the
    // table, or is null for an unknown name.
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [&](const CommandInfo& c) { return name == c.name; });
    return it == kCommands.end() ? nullptr : &*it;
}

std::string examples_text() {
    std::string out = "Examples:\n";
    // Examples are stored without the program name, which is added here: tables becomes cubewise
    // tables.
    for (const auto& c : kCommands) out += std::string("  cubewise ") + c.example + "\n";
    return out;
}

}  // namespace cli
