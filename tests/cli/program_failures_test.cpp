// The programs as a script sees them when something around them is wrong: output that cannot
// be written, options and files that are no good, an incomplete installation, no /proc.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "cli_run.h"
#include "vision/synthetic/face_renderer.h"

namespace {
namespace fs = std::filesystem;
using cli_test::lines_of;
using cli_test::run_cubewise;
using cli_test::scrambled_state;
using cli_test::solved_state;

// Gives each test an empty folder named after the process, so test processes running side by side
// do not share files. The tests use `run_cubewise` for plain runs and `shell` where they need
// their own redirections, data folder or copy of the program.
class ProgramFailures : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cubewise-failures-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs a shell command line; its exit code, standard error in `err`.
    int shell(const std::string& command, std::string* err = nullptr) {
        const fs::path err_file = dir_ / "shell.err";
        // The parentheses make the redirection cover the whole command line, including a chain
        // joined with &&, while redirections inside the command still apply to their own part.
        const int status =
            std::system(("(" + command + ") 2> '" + err_file.string() + "'").c_str());
        if (err) {
            std::ifstream in(err_file);
            err->assign(std::istreambuf_iterator<char>(in), {});
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void write_face(const fs::path& path, char letter) {
        vision::synth::FaceScene scene;
        scene.pose = {8, -6, 4, 0.7, 0.5, 0.5};
        // Nine equal letters draw one face of a solved 3x3x3 in a single colour, slightly turned
        // by the pose above.
        const cv::Mat rgba = vision::synth::render_face(std::string(9, letter), 3, scene);
        cv::Mat bgr;
        // OpenCV writes pictures from blue-green-red data; without the conversion red and blue
        // would change places and the scanned colours would be wrong.
        cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on
        // without the picture and fails again later.
        ASSERT_TRUE(cv::imwrite(path.string(), bgr));
    }
    fs::path dir_;
};

// Each command runs twice with only the output target changed, so the second run shows that the
// failure comes from the output and not from the arguments.
TEST_F(ProgramFailures, OutputThatCannotBeWrittenFails) {
    const std::string bin =
        std::string("CUBEWISE_DATA='") + (dir_ / "data").string() + "' " + CUBEWISE_BIN;
    const std::string state = scrambled_state(3, {"R", "U", "F'"});
    for (const std::string& args :
         std::vector<std::string>{"solve " + state, "state R", "--help", "--version",
                                  "solve --json " + state, "scan --help"}) {
        std::string err;
        // Every write to /dev/full fails with "no space left". Short output may sit in a buffer
        // until the end, so the program can only notice this by checking the final flush too.
        EXPECT_EQ(shell(bin + " " + args + " > /dev/full", &err), 1) << args;
        EXPECT_NE(err.find("cannot write the output"), std::string::npos) << args << ": " << err;
        EXPECT_EQ(shell(bin + " " + args + " > /dev/null"), 0) << args;
    }
}

TEST_F(ProgramFailures, BadOptionsAndFilesAreBadInput) {
    const std::string s3 = scrambled_state(3, {"R", "U"});
    std::ofstream(dir_ / "notes.txt") << "not a picture";
    // A pipe without a writer blocks whoever opens it for reading. The program has to look at the
    // file type first, or this test would hang instead of fail.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.png").c_str(), 0600), 0);
    fs::create_directories(dir_ / "photos");
    // Five good faces leave the pipe for B as the only fault in the folder, so the message must
    // come from that one.
    for (char f : std::string("URFDL"))
        write_face(dir_ / "photos" / (std::string(1, f) + ".png"), f);
    ASSERT_EQ(::mkfifo((dir_ / "photos" / "B.png").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string err;  // a part of standard error
    };
    // "nan" is a number to most parsers and makes every ordered comparison false, so a check that
    // only rejects values below or above a limit would let it through. "inf" passes a check that
    // has only a lower limit.
    const Case cases[] = {
        {{"solve", "--budget", "nan", "--engine", "twophase", s3}, 2, "--budget"},
        {{"solve", "--budget", "inf", s3}, 2, "--budget"},
        {{"bench", "--budget", "nan"}, 2, "--budget"},
        {{"scan", "--canny", "nan", (dir_ / "notes.txt").string()}, 2, "--canny"},
        {{"scan", (dir_ / "none.png").string()}, 2, "no such file"},
        {{"scan", (dir_ / "notes.txt").string()}, 2, "is not a PNG"},
        {{"scan", (dir_ / "fifo.png").string()}, 2, "not a regular file"},
        {{"app", "--headless", "--frames", "3", "--camera", (dir_ / "none").string()},
         2,
         "no such"},
        {{"app", "--headless", "--autopilot", "--camera", "photos:" + (dir_ / "photos").string()},
         2,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const auto r = run_cubewise(c.args);
        // The message prints the first two arguments, so every row needs at least two.
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[1] << ": " << r.err;
    }
}

TEST_F(ProgramFailures, DamagedPicturesAreDescribedByUsAlone) {
    write_face(dir_ / "face.png", 'U');
    std::ifstream in(dir_ / "face.png", std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    // The first third still begins with the PNG signature, so the file is taken for a picture and
    // fails only while it is decoded, unlike notes.txt, which is refused by its type.
    std::ofstream(dir_ / "cut.png", std::ios::binary) << png.substr(0, png.size() / 3);
    const std::string cut = (dir_ / "cut.png").string();
    const auto scan = run_cubewise({"scan", cut});
    EXPECT_EQ(scan.exit_code, 2);
    // Compared in full and not searched, so an extra line printed by the picture library would
    // fail here.
    EXPECT_EQ(scan.err, "cubewise scan: " + cut + " is a damaged or truncated picture\n");
    std::vector<std::string> six(6, (dir_ / "face.png").string());
    // Faces are given in the order U R F D L B, so index 2 is F. Inserting the command name then
    // moves every face up by one: F ends at index 3 and U at index 1, which is the entry replaced
    // by the pipe.
    six[2] = cut;
    six.insert(six.begin(), "scan-cube");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.png").c_str(), 0600), 0);
    six[1] = (dir_ / "fifo.png").string();
    const auto cube = run_cubewise(six);
    EXPECT_EQ(cube.exit_code, 2);
    EXPECT_EQ(cube.err.find("libpng"), std::string::npos) << cube.err;
    // F and U are both bad and both have to be named, so the program may not stop at the first bad
    // face.
    EXPECT_NE(cube.err.find("face F (" + cut + "): " + cut + " is a damaged or truncated picture"),
              std::string::npos)
        << cube.err;
    EXPECT_NE(cube.err.find("face U (" + six[1] + "): " + six[1] + " is not a regular file"),
              std::string::npos)
        << cube.err;
}

// An empty folder exists, so the camera option is accepted and the failure comes only when a
// picture is wanted. That is a failure while running, code 1, whereas a camera path that does not
// exist is bad input, code 2.
TEST_F(ProgramFailures, ACameraThatFailsIsNamed) {
    fs::create_directories(dir_ / "empty");
    const auto r = run_cubewise({"app", "--headless", "--autopilot", "--frames", "300", "--camera",
                                 (dir_ / "empty").string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("cubewise app: the camera failed:"), std::string::npos) << r.err;
}

TEST_F(ProgramFailures, ScanCubeOfASolvedCubeSolvesWithNoMoves) {
    std::vector<std::string> args = {"scan-cube"};
    // The order of the arguments tells the program which face each picture shows, so it must stay
    // U R F D L B.
    for (char f : std::string("URFDLB")) {
        const fs::path p = dir_ / (std::string(1, f) + ".png");
        write_face(p, f);
        args.push_back(p.string());
    }
    args.push_back("--solve");
    const auto r = run_cubewise(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Standard output still has two lines: the state that was read, and an empty line for a
    // solution without moves. Scripts can rely on the second line being there.
    EXPECT_EQ(lines_of(r.out), (std::vector<std::string>{solved_state(3), ""}));
    EXPECT_NE(r.err.find("already solved"), std::string::npos) << r.err;
}

// A line over the length limit sits between two good ones. It must cost exactly one output line,
// and reading must pick up again at the next newline, or the third answer would be missing or
// shifted.
TEST_F(ProgramFailures, BatchKeepsOneLinePerInputLine) {
    const std::string a = scrambled_state(3, {"R", "U"});
    const std::string b = scrambled_state(3, {"F", "L'"});
    const std::string huge(3 * 1024 * 1024, 'U');
    const auto r =
        run_cubewise({"solve", "-", "--engine-output"}, a + "\n" + huge + "\n" + b + "\n");
    const auto out = lines_of(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_TRUE(cli_test::solves(a, out[0])) << out[0];
    // `rfind` with position 0 matches only at the start, so this tests a prefix.
    EXPECT_EQ(out[1].rfind("error: a line longer than", 0), 0u) << out[1];
    EXPECT_TRUE(cli_test::solves(b, out[2])) << out[2];
    // One malformed line sets the exit code of the whole batch, although the other two were
    // solved.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("engine: "), std::string::npos) << r.err;
}

// A run too short to store the "prepared" mark leaves the table files as they are, and one
// far too large is refused unread and replaced.
TEST_F(ProgramFailures, ShortRunsKeepTheTableFiles) {
    const fs::path data = dir_ / "data" / "data";
    // A file replaced by a newly made one normally has another inode number, so equal numbers
    // before and after a run show it was not swapped. A missing file gives 0, which the assertions
    // below rule out first.
    const auto inode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string run = "CUBEWISE_DATA='" + (dir_ / "data").string() + "' " + CUBEWISE_BIN;
    // The first run finds an empty data folder and makes both files; the second is the one under
    // test.
    ASSERT_EQ(shell(run + " app --headless --frames 1 > /dev/null"), 0);
    const auto two = inode(data / "twophase.data"), three = inode(data / "threephase.data");
    ASSERT_NE(two, 0u);
    ASSERT_NE(three, 0u);
    ASSERT_EQ(shell(run + " app --headless --frames 1 > /dev/null"), 0);
    EXPECT_EQ(inode(data / "twophase.data"), two);
    EXPECT_EQ(inode(data / "threephase.data"), three);

    fs::remove(data / "twophase.data");
    std::ofstream(dir_ / "huge") << "";
    fs::resize_file(dir_ / "huge", 1ull << 40);  // sparse: 1 TB that reading would take
    // The huge file is reached through a link, so the run can go wrong in two ways: by reading it,
    // or by writing through the link into it.
    fs::create_symlink(dir_ / "huge", data / "twophase.data");
    ASSERT_EQ(shell(run + " tables > /dev/null"), 0);
    // `symlink_status` does not follow links, so this holds only if the link itself gave way to a
    // real file. The unchanged size below shows that its target was not written to.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "twophase.data")));
    EXPECT_EQ(fs::file_size(dir_ / "huge"), 1ull << 40);
}

TEST_F(ProgramFailures, AnIncompleteInstallationIsNotANoSolution) {
    fs::create_directories(dir_ / "tree" / "bin");
    // The program is copied into a tree of its own because it looks for its helper relative to its
    // own place; here that tree has no helper at first.
    fs::copy_file(CUBEWISE_BIN, dir_ / "tree" / "bin" / "cubewise");
    const std::string front = (dir_ / "tree" / "bin" / "cubewise").string();
    std::string err;
    // The codes follow the shell's convention: 127 for a command that is not found, 126 for one
    // that is found but cannot be run.
    EXPECT_EQ(shell(front + " scan x.png", &err), 127);
    EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
    const fs::path helper = dir_ / "tree" / "libexec" / "cubewise" / "cubewise-vision";
    fs::create_directories(helper.parent_path());
    // A file made by a stream has no execute permission, so the helper now exists but cannot be
    // started.
    std::ofstream(helper) << "not a program";
    EXPECT_EQ(shell(front + " scan x.png", &err), 126);
    EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
}

// Without /proc the helper is still the one beside the program, never one found from the
// working folder. Needs an unprivileged mount namespace; skipped where there is none.
TEST_F(ProgramFailures, WithoutProcTheHelperComesFromTheProgramsTree) {
    // Tries the same steps the test needs: -r makes the user root inside a new user namespace, -m
    // gives it private mounts, so covering /proc does not touch the rest of the system.
    if (shell("unshare -rm sh -c 'mount -t tmpfs none /proc' > /dev/null") != 0)
        GTEST_SKIP() << "no unprivileged mount namespace here";
    // Each script prints its own word, so the output tells which of the two helpers was started.
    const auto script = [](const fs::path& p, const std::string& word) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\necho " << word << "\n";
        fs::permissions(p, fs::perms::owner_all);
    };
    fs::create_directories(dir_ / "tree" / "bin");
    fs::copy_file(CUBEWISE_BIN, dir_ / "tree" / "bin" / "cubewise");
    script(dir_ / "tree" / "libexec" / "cubewise" / "cubewise-vision", "beside-the-program");
    // This one lies where a lookup would end if it took the working folder for the program's: from
    // "work", ../libexec/cubewise/cubewise-vision is exactly this file.
    script(dir_ / "libexec" / "cubewise" / "cubewise-vision", "from-the-working-folder");
    fs::create_directories(dir_ / "work");
    const std::string out = (dir_ / "out").string();
    const std::string run =
        "cd '" + (dir_ / "work").string() + "' && mount -t tmpfs none /proc && ";
    // Once by full path and once relative to "work"; the second works only if the start path is
    // joined to the folder the program was started in.
    const std::vector<std::string> starts = {(dir_ / "tree" / "bin" / "cubewise").string(),
                                             "../tree/bin/cubewise"};
    for (const std::string& start : starts) {
        // The single quotes inside the double quotes are plain characters to the outer shell and
        // quote the folder for the inner one. The outer shell opens the output file.
        EXPECT_EQ(shell("unshare -rm sh -c \"" + run + start + " scan x.png\" > '" + out + "'"), 0)
            << start;
        std::ifstream in(out);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "beside-the-program\n")
            << start;
    }
}

}  // namespace
