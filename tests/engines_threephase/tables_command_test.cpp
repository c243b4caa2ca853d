// `cubewise tables` against hostile data folders: a folder or pipe in place of a table file is
// an error on standard error with a non-zero exit, and a run killed while it writes is
// repaired by the next run, its temporary file removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "table_environment.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Starts `cubewise ARGS` with CUBEWISE_DATA=data, output into files in data's parent.
pid_t start(const fs::path& data, const std::vector<std::string>& args, const fs::path& logs) {
    const pid_t child = ::fork();
    // The parent returns here with the child's id; everything below runs in the child, which ends
    // in execv or, if that fails, in _exit(127) without running the test program's exit handlers.
    if (child != 0) return child;
    ::setenv("CUBEWISE_DATA", data.c_str(), 1);
    // Truncation means that the files hold the output of the latest run only.
    const int out = ::open((logs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((logs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(CUBEWISE_BIN)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    ::execv(CUBEWISE_BIN, argv.data());
    ::_exit(127);
}

Outcome run(const fs::path& data, const std::vector<std::string>& args, const fs::path& logs) {
    const pid_t child = start(data, args, logs);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome r;
    // A run ended by a signal is reported the way shells do it, for example 128 + 9 = 137 for
    // SIGKILL, so it cannot be mistaken for success.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = base::read_file(logs / "out").value_or("");
    r.err = base::read_file(logs / "err").value_or("");
    return r;
}

std::vector<std::string> tempFiles(const fs::path& dir) {
    std::vector<std::string> out;
    long pid = 0;
    std::error_code ec;
    // With ec passed in, a folder that cannot be opened gives an empty list instead of an
    // exception. The process id that is_temp_file_name writes to pid is not needed here.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (base::is_temp_file_name(e.path().filename().string(), pid))
            out.push_back(e.path().filename().string());
    return out;
}

class TablesCommand : public ::testing::Test {
  protected:
    // The shared tables serve as the reference: they are copied in as a good file and compared
    // with what the command writes.
    void SetUp() override { sound_ = threephase_test::ensureTables() / "data"; }
    // The data folder is one level below the scratch folder, which also receives the logs, so
    // wiping data() between cases leaves the logs alone.
    fs::path data() const { return scratch_.path() / "home"; }
    fs::path tables() const { return data() / "data"; }
    fs::path sound_;
    threephase_test::ScratchFolder scratch_;
};

TEST_F(TablesCommand, FolderOrPipeInPlaceOfATableFileIsAnError) {
    enum class Put { Folder, Pipe };
    struct Case {
        const char* what;
        const char* name;  // the occupied table file
        Put put;
        bool otherSound;  // the other table file is present and sound
    };
    const Case cases[] = {
        {"twophase.data a folder", "twophase.data", Put::Folder, false},
        {"twophase.data a pipe", "twophase.data", Put::Pipe, false},
        {"threephase.data a folder", "threephase.data", Put::Folder, true},
        {"threephase.data a pipe", "threephase.data", Put::Pipe, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(data());
        fs::create_directories(tables());
        // With a good two-phase file in place, the occupied three-phase file is the only obstacle
        // the command meets.
        if (c.otherSound) fs::copy_file(sound_ / "twophase.data", tables() / "twophase.data");
        const fs::path occupied = tables() / c.name;
        if (c.put == Put::Folder)
            fs::create_directories(occupied / "inside");
        else
            ASSERT_EQ(::mkfifo(occupied.c_str(), 0644), 0);
        // A plain open for reading would block on a pipe that has no writer, so the command has to
        // notice the file type to get as far as an exit code.
        const Outcome r = run(data(), {"tables"}, scratch_.path());
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out.find("ready"), std::string::npos) << c.what << ": " << r.out;
        // Comparing two truth values checks both directions at once: the folder keeps its content
        // in the folder cases and is absent in the pipe cases. The command must report the
        // obstacle, not clear it away.
        EXPECT_EQ(c.put == Put::Folder, fs::is_directory(occupied / "inside")) << c.what;
        EXPECT_EQ(c.put == Put::Pipe, fs::is_fifo(occupied)) << c.what;
    }
    fs::create_directories(scratch_.path() / "x.data");
    const Outcome r =
        run(data(), {"tables", "--twophase-file", (scratch_.path() / "x.data").string()},
            scratch_.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

TEST_F(TablesCommand, RunKilledWhileWritingIsRepairedByTheNextRun) {
    for (const char* victim : {"twophase.data", "threephase.data"}) {
        fs::remove_all(data());
        fs::create_directories(tables());
        // Kill the run as soon as the temporary file of `victim` appears.
        const pid_t child = start(data(), {"tables"}, scratch_.path());
        // The allowance covers the table building that comes before the file is written.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            // rfind with start position 0 matches only at the beginning, so this is a prefix test
            // for names such as "twophase.data.tmp" plus a suffix.
            for (const std::string& t : tempFiles(tables()))
                seen = seen || t.rfind(std::string(victim) + ".tmp", 0) == 0;
            // The temporary file exists only for a short while, so the pause between looks is kept
            // far below a millisecond.
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Checked only after the child has been killed and waited for, so a failure here leaves no
        // process behind.
        ASSERT_TRUE(seen) << victim;

        // The folder is deliberately not wiped first: whatever the killed run left is the starting
        // point.
        const Outcome again = run(data(), {"tables"}, scratch_.path());
        EXPECT_EQ(again.exitCode, 0) << victim << ": " << again.err;
        EXPECT_TRUE(tempFiles(tables()).empty()) << victim;
        // Byte equality with the shared tables requires that building gives the same result each
        // time. The comparison sits inside EXPECT_TRUE so that a mismatch does not print megabytes
        // of binary data.
        for (const char* name : {"twophase.data", "threephase.data"})
            EXPECT_TRUE(base::read_file(tables() / name) == base::read_file(sound_ / name))
                << victim << " / " << name;
    }
}

}  // namespace
