// `cubewise scan-cube`: six face pictures to the sticker letters of the whole cube, with
// misread stickers resolved from all six faces at once; optionally solved.
#include <array>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/solve/cube_check.h"
#include "app/solve/solve_road.h"
#include "base/log.h"
#include "cli/codec_messages.h"
#include "cli/commands.h"
#include "cube/pipelines/make_cube.h"
#include "cube/pipelines/solve_outcome.h"
#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/picture_faces.h"

namespace cli {
namespace {

// CLI11 writes the parsed values straight into these fields, so the object has to live until
// parsing and the callback are over.
struct ScanCubeOptions {
    std::vector<std::string> images;
    bool solve = false;
    bool no_resolve = false;
    bool json = false;
    bool verbose = false;
};

// The blank goes in front of a word only once the result holds something, so no blank leads or
// trails: {"R", "U2"} gives "R U2", and an empty list gives an empty string.
std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Runs the stages in order: read the pictures, resolve the colours, choose which letters to keep,
// solve if asked, print. Answers go to standard output and messages to standard error, so a script
// can read the former alone.
int run_scan_cube(const ScanCubeOptions& opt) {
    // The option is registered as required but without a count, so the number is checked here. The
    // copy into the six-element array below relies on it.
    if (opt.images.size() != 6) {
        std::cerr << "cubewise scan-cube: six pictures are needed (faces U, R, F, D, L, B), got "
                  << opt.images.size() << "\n";
        return kExitBadInput;
    }
    std::array<std::string, 6> paths;
    std::copy(opt.images.begin(), opt.images.end(), paths.begin());
    const auto read = [&] {
        // The guard ends with this lambda, so standard error works again before the failures are
        // reported below.
        const CodecMessagesHidden quiet(!opt.verbose);
        return vision::resolve::read_face_pictures(paths);
    }();
    if (!read.failures.empty()) {
        bool bad_file = false;  // a file that is no picture is a bad argument
        for (const auto& f : read.failures) {
            // One file that is no picture is enough for kExitBadInput, even when the other
            // failures are of pictures that could be opened; without such a file the result is
            // kExitFailure.
            bad_file = bad_file || f.no_picture;
            std::cerr << "cubewise scan-cube: face " << f.face << " (" << f.path
                      << "): " << (f.no_picture ? f.detail : f.advice) << "\n";
            if (opt.verbose) std::cerr << "  detail: " << f.detail << "\n";
        }
        if (opt.json) {
            nlohmann::ordered_json j;
            j["failures"] = nlohmann::json::array();
            for (const auto& f : read.failures)
                j["failures"].push_back({{"face", f.face},
                                         {"file", f.path},
                                         {"error", f.advice},
                                         {"detail", f.detail}});
            // A path may hold bytes that are not valid UTF-8. With the default error handler dump
            // would throw on them; this one puts a replacement character in their place.
            std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        return bad_file ? kExitBadInput : kExitFailure;
    }

    vision::resolve::ResolveOptions options;
    // The check is built for the size found while reading, so this has to stay below the return
    // for failed pictures.
    options.check = app::SolvableCubeCheck(read.size);
    const auto r = vision::resolve::resolve_faces(read.faces, options);
    if (!r.error.empty()) {
        std::cerr << "cubewise scan-cube: " << r.error << "\n";
        return kExitFailure;
    }
    // The resolved reading is taken only when the reading as read fails and it passes.
    const bool use_resolved = !opt.no_resolve && !r.reading_passed && r.passed;
    // When neither version passes, the raw reading is still printed, and without --solve the exit
    // code is still kExitOk; only "passed": false in the JSON tells of it.
    const std::string letters = use_resolved ? r.resolved : r.reading;
    // A named empty list gives both branches below the same const type, so the reference binds to
    // an existing list and nothing is copied.
    const std::vector<vision::resolve::StickerChange> none;
    const auto& changes = use_resolved ? r.changes : none;

    std::vector<std::string> moves;
    std::string solve_error;
    // Tested before the solver is looked up, so a solved cube succeeds even in a size that has no
    // solver. Moves and error both stay empty: the JSON gets "moves": [] and the plain output an
    // empty second line.
    if (opt.solve && cube::RubiksCube(letters, "URFDLB").solved()) {
        std::cerr << "cubewise scan-cube: the cube is already solved\n";  // no moves, exit 0
    } else if (opt.solve) {
        if (!cube::solver_available(read.size)) {
            solve_error = "the solver of this size is not available yet";
        } else {
            const cube::SolveResult outcome = cube::solve_state(read.size, letters);
            // The cube of the outcome is dereferenced only for Solved; any other status leaves the
            // moves empty and passes on the message.
            if (outcome.status == cube::SolveStatus::Solved)
                moves = outcome.cube->solution;
            else
                solve_error = outcome.message;
        }
    }

    if (opt.json) {
        nlohmann::ordered_json j;
        j["size"] = read.size;
        j["letters"] = letters;
        j["reading"] = r.reading;
        j["reading_passed"] = r.reading_passed;
        // Speaks of the letters printed, while reading_passed speaks of the raw reading: after a
        // resolution that was taken they are true and false.
        j["passed"] = use_resolved ? r.passed : r.reading_passed;
        // Set as an array first, so that a cube without changes prints [] instead of lacking the
        // key.
        j["changes"] = nlohmann::json::array();
        for (const auto& c : changes)
            j["changes"].push_back({{"face", cube::face_letter(c.face)},
                                    {"index", c.index},
                                    {"from", c.from},
                                    {"to", c.to}});
        if (opt.solve) {
            if (solve_error.empty())
                j["moves"] = moves;
            else
                j["error"] = solve_error;
        }
        std::cout << j.dump() << "\n";
    } else {
        std::cout << letters << "\n";
        if (opt.solve && solve_error.empty()) std::cout << join(moves) << "\n";
    }
    // The letters are already on standard output here, so a failed solve costs only the moves and
    // the exit code.
    if (!solve_error.empty()) {
        std::cerr << "cubewise scan-cube: " << solve_error << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

void add_scan_cube_command(CLI::App& app, int& exit_code) {
    // Shared with the callback, which keeps a copy of the pointer: the callback runs during
    // parsing, after this function has returned.
    auto opt = std::make_shared<ScanCubeOptions>();
    auto* cmd = app.add_subcommand(
        "scan-cube",
        "read a whole cube from six face pictures (U, R, F, D, L, B) and print its "
        "sticker letters");
    cmd->add_option("images", opt->images,
                    "six pictures, faces U, R, F, D, L, B, each as the solve input reads it")
        ->required();
    cmd->add_flag("--solve", opt->solve, "also solve the cube and print the moves");
    cmd->add_flag("--no-resolve", opt->no_resolve,
                  "print the stickers as read, without the whole-cube colour resolution");
    cmd->add_flag("--json", opt->json, "print size, letters and the changed stickers as JSON");
    cmd->add_flag("-v,--verbose", opt->verbose,
                  "show the model's, engines' and vision's log lines");
    cmd->callback([opt, &exit_code] {
        if (!opt->verbose) base::set_log_sink(nullptr);
        exit_code = run_scan_cube(*opt);
    });
}

}  // namespace cli
