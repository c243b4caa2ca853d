/*
 * Exercises reading whole files and replacing them through a temporary file beside the target. The
 * tests work in a directory of their own and look at the temp files left there, recognised by the
 * process id in their names. Child processes supply ids that are no longer in use and a writer
 * that is killed in the middle of its work. Together they check that the target is left whole and
 * that leftovers go with a later write of the same file.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "base/log.h"

namespace {
namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests run in parallel out of each other's
        // directory.
        dir_ = fs::temp_directory_path() /
               ("cubewise-atomic-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Goes by name alone, so a folder with a matching name is listed too. The result is sorted
    // because directory iteration has no fixed order.
    std::vector<std::string> temps() const {
        std::vector<std::string> out;
        long pid = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            if (base::is_temp_file_name(e.path().filename().string(), pid))
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void touch(const std::string& name, const std::string& text = "x") const {
        std::ofstream(dir_ / name) << text;
    }
    // A process id that no process has any more.
    static long deadPid() {
        // The child leaves through _exit, which skips the exit handlers inherited from the test
        // program. waitpid then reaps it; until then its id would still count as in use.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }

    fs::path dir_;
};

TEST_F(AtomicFile, OnlyRegularFilesAreRead) {
    touch("plain", "abc");
    touch("empty", "");
    fs::create_directories(dir_ / "folder");
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // this test.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    EXPECT_EQ(base::read_file(dir_ / "plain"), "abc");
    // An empty file gives an empty string, which differs from nullopt for one that cannot be read.
    EXPECT_EQ(base::read_file(dir_ / "empty"), "");
    EXPECT_EQ(base::read_file(dir_ / "folder"), std::nullopt);
    EXPECT_EQ(base::read_file(dir_ / "pipe"), std::nullopt);  // returns at once, no writer
    EXPECT_EQ(base::read_file(dir_ / "missing"), std::nullopt);
    EXPECT_EQ(base::read_file("/dev/zero"), std::nullopt);
}

TEST_F(AtomicFile, ABoundedReadRefusesLargerFilesUnread) {
    touch("fits", std::string(1000, 'a'));
    touch("over", std::string(1001, 'a'));
    // A sparse file as large as a damaged or planted table file may be.
    { std::ofstream(dir_ / "huge") << ""; }
    // 4 << 30 is 4294967296 and needs more than 32 bits, hence the ull. The file is extended
    // without writing its contents.
    fs::resize_file(dir_ / "huge", 4ull << 30);
    fs::create_symlink(dir_ / "huge", dir_ / "link");
    base::LogCapture log;
    // The limit is inclusive: 1000 bytes pass, 1001 do not. A link is judged by the size of its
    // target.
    EXPECT_EQ(base::read_file(dir_ / "fits", 1000), std::string(1000, 'a'));
    EXPECT_EQ(base::read_file(dir_ / "over", 1000), std::nullopt);
    EXPECT_EQ(base::read_file(dir_ / "link", 1000), std::nullopt);
    EXPECT_EQ(base::read_file(dir_ / "missing", 1000), std::nullopt);
    const auto errors = log.texts(base::LogLevel::Error);
    // Only the two oversized files log an error; the missing one returns nullopt silently.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("over has 1001 bytes; at most 1000"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("link has 4294967296 bytes"), std::string::npos) << errors[1];
}

TEST_F(AtomicFile, TempFileNames) {
    struct Case {
        const char* name;
        bool temp;
        long pid;
    };
    // A temp name is a non-empty file name, then ".tmp", the process id, "-" and a number, with
    // nothing after it. An id too large for a long is refused.
    const Case cases[] = {
        {"threephase.data.tmp1234-987654", true, 1234},
        {"settings.json.tmp1-0", true, 1},
        {"a.tmp12-", false, 0},
        {"a.tmp-12", false, 0},
        {"a.tmp12-3x", false, 0},
        {".tmp12-3", false, 0},
        {"notes.tmp", false, 0},
        {"a.tmp12-3.bak", false, 0},
        {"a.tmp99999999999999999999-1", false, 0},
    };
    for (const Case& c : cases) {
        long pid = 0;
        EXPECT_EQ(base::is_temp_file_name(c.name, pid), c.temp) << c.name;
        if (c.temp) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

TEST_F(AtomicFile, StaleTempFilesGoOnTheNextWriteOfTheirFileOthersStay) {
    const std::string me = std::to_string(::getpid()), dead = std::to_string(deadPid());
    touch("t.data.tmp" + dead + "-1");                            // writer gone
    touch("t.data.tmp" + me + "-2");                              // writer alive, fresh: kept
    touch("t.data.tmp" + me + "-3");                              // writer alive but old
    touch("t.data.tmp" + me + "-4.keep");                         // not our pattern
    touch("notes.tmp" + dead);                                    // not our pattern
    touch("notes.tmp" + dead + "-1");                             // looks like one, of another file
    touch("t.data.old.tmp" + dead + "-1");                        // of another file
    // Only the last suffix is taken off, so this belongs to a file called t.data.tmp<dead>-1, not
    // to t.data.
    touch("t.data.tmp" + dead + "-1.tmp" + dead + "-2");          // of another file
    fs::create_directories(dir_ / ("t.data.tmp" + dead + "-5"));  // a folder
    // Two hours back makes it old enough to go although its process is alive, as ids can be
    // reused.
    fs::last_write_time(dir_ / ("t.data.tmp" + me + "-3"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    const std::vector<std::string> before = temps();
    base::write_file_atomic(dir_ / "other.json", "{}");
    EXPECT_EQ(temps(), before) << "another file's write removes none of them";
    EXPECT_EQ(base::read_file(dir_ / "other.json"), "{}");
    base::write_file_atomic(dir_ / "t.data", "x");
    EXPECT_FALSE(fs::exists(dir_ / ("t.data.tmp" + dead + "-1")));
    EXPECT_TRUE(fs::exists(dir_ / ("t.data.tmp" + me + "-2")));
    EXPECT_FALSE(fs::exists(dir_ / ("t.data.tmp" + me + "-3")));
    for (const std::string& kept :
         {"t.data.tmp" + me + "-4.keep", "notes.tmp" + dead, "notes.tmp" + dead + "-1",
          "t.data.old.tmp" + dead + "-1", "t.data.tmp" + dead + "-1.tmp" + dead + "-2",
          "t.data.tmp" + dead + "-5"})
        EXPECT_TRUE(fs::exists(dir_ / kept)) << kept;
}

// A writer killed while it writes leaves the old file whole; its temp file goes with the
// next write to the folder.
TEST_F(AtomicFile, KilledWriterLeavesTheOldFileAndItsTempIsCleanedLater) {
    const fs::path target = dir_ / "big.data";
    const std::string old(1000, 'o');
    base::write_file_atomic(target, old);
    // 48 MiB takes long enough to write that the kill can land in the middle.
    const std::string big(48 << 20, 'n');
    bool killedMidWrite = false;
    // The kill may fall between two writes and leave no temp file, so it is tried up to five
    // times. Another round starts only when none was left, so the wait below sees the new child's
    // file.
    for (int attempt = 0; attempt < 5 && !killedMidWrite; attempt++) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) base::write_file_atomic(target, big);
        }
        while (temps().empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto now = base::read_file(target);
        // The child may have finished some writes before it died, so either content is right, as
        // long as it is complete.
        ASSERT_TRUE(now == old || now == big) << "attempt " << attempt;
        killedMidWrite = !temps().empty();
    }
    ASSERT_TRUE(killedMidWrite);
    // The writer is dead by now, so its temp file counts as stale.
    base::write_file_atomic(target, old);
    EXPECT_TRUE(temps().empty());
    EXPECT_TRUE(base::read_file(target) == old);
}

TEST_F(AtomicFile, WriteFailuresThrowAndKeepTheTarget) {
    fs::create_directories(dir_ / "folder.data" / "x");
    // A file cannot be renamed over a folder; the write must throw and leave the folder's contents
    // in place.
    EXPECT_THROW(base::write_file_atomic(dir_ / "folder.data", "abc"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.data" / "x"));
    touch("file");
    EXPECT_THROW(base::write_file_atomic(dir_ / "file" / "below", "abc"), std::exception);
    EXPECT_TRUE(temps().empty());
}

}  // namespace
