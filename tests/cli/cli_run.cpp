/*
 * Runs the program through the shell with its three standard streams tied to files in one scratch
 * folder, then reads those files back into a `Run`. The folder lasts as long as the process, so
 * later runs find the data stored by earlier ones but overwrite their streams, and two runs must
 * not overlap. The state helpers use the library's own cube to make scrambles and to replay
 * answers.
 */
#include "cli_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cube/rubiks_cube.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;

// A folder of this process, removed when it ends.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("cubewise-cli-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

fs::path scratch() {
    // Made on the first call and removed at normal process exit, so all runs share it.
    static const Scratch s;
    return s.dir;
}

std::string quoted(const std::string& word) {
    // Single quotes keep the shell from reading anything inside them; a quote in the word closes,
    // escapes and reopens them: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

Run run_cubewise(const std::vector<std::string>& args, const std::string& input) {
    const fs::path dir = scratch();
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command =
        "CUBEWISE_DATA=" + quoted((dir / "data").string()) + " " + quoted(CUBEWISE_BIN);
    for (const auto& a : args) command += " " + quoted(a);
    command += " < " + quoted((dir / "in").string()) + " > " + quoted((dir / "out").string()) +
               " 2> " + quoted((dir / "err").string());
    Run r;
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which no real exit code can equal.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(dir / "out");
    r.err = read_file(dir / "err");
    return r;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string scrambled_state(int size, const std::vector<std::string>& moves) {
    cube::RubiksCube c(cube::solved_state(size), "URFDLB");
    for (const auto& m : moves) c.rotate(m);
    return c.get_facelet_string(true);
}

bool solves(const std::string& state, const std::string& moves) {
    cube::RubiksCube c(state, "URFDLB");
    std::istringstream in(moves);
    // An empty answer makes no turns, so it passes only for a state that is already solved.
    for (std::string m; in >> m;) c.rotate(m);
    return c.solved();
}

}  // namespace cli_test
