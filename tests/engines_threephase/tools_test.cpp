/*
 * Drives the table preparation through a first start, a read back, damaged files, simultaneous
 * requests and a failure, each in a scratch data folder. Whether preparation is needed is recorded
 * in the process-wide flags Search::inited and Tools::initTableOK, so the fixture clears them
 * before a test and sets them again afterwards. Preparation is asked for either synchronously or
 * through a TableRoutine, which the caller must resume until it returns false.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/sealed_file.h"
#include "engines/threephase/center1.h"
#include "engines/threephase/edge3.h"
#include "engines/threephase/search.h"
#include "engines/threephase/tools.h"
#include "table_environment.h"

namespace {

using namespace ThreePhase;
namespace fs = std::filesystem;

// Each test starts a preparation as on a fresh start in its own folder; the shared tables
// stay in memory (they are the same whatever is read or built) and are restored after.
class TablePreparation : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { threephase_test::ensureTables(); }
    void SetUp() override {
        base::set_data_dir(scratch.path());
        forget();
    }
    void TearDown() override {
        threephase_test::ensureTables();
        // ensureTables builds only once per process and here merely resets the data folder, so the
        // flags have to be put back by hand for the tests that follow.
        Search::inited = true;
        Tools::initTableOK = true;
    }
    static void forget() {
        Search::inited = false;
        Tools::initTableOK = false;
    }
    // Resumes the routine about once a millisecond, as a frame loop would. The cap of 100000
    // rounds, at least 100 seconds, keeps a stuck worker from hanging the test; ended() then tells
    // a finished routine from one that ran out of rounds.
    static bool runToEnd(TableRoutine& routine) {
        for (int frame = 0; frame < 100000 && routine.resume(); frame++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return routine.ended();
    }
    threephase_test::ScratchFolder scratch;
};

TEST_F(TablePreparation, FirstStartWritesBothFilesAndSecondStartReadsThem) {
    const std::vector<std::array<int, 36>> ctsmv(Center1::ctsmv.begin(), Center1::ctsmv.end());
    const std::vector<int> eprun = Edge3::eprun;

    Tools::initTableSync();
    EXPECT_TRUE(Tools::initTableOK);
    // The centre move table takes 15582 * 36 * 4 = 2243808 bytes and the pairing table the other
    // 7751520; the seal follows them.
    EXPECT_EQ(fs::file_size(Tools::threePhasePath()), 9995328u + base::kSealBytes);
    EXPECT_TRUE(fs::exists(Tools::twoPhasePath()));
    EXPECT_EQ(Tools::threePhasePath().parent_path(), scratch.path() / "data");

    // Read back into wiped tables.
    forget();
    // Wiping the tables makes sure that the comparison below cannot pass on values left in memory.
    for (auto& row : Center1::ctsmv) row.fill(0);
    std::fill(Edge3::eprun.begin(), Edge3::eprun.end(), 0);
    Tools::initTableSync();
    EXPECT_TRUE(Search::inited);
    EXPECT_TRUE(std::equal(ctsmv.begin(), ctsmv.end(), Center1::ctsmv.begin()));
    EXPECT_EQ(Edge3::eprun, eprun);
}

TEST_F(TablePreparation, DamagedFileIsRebuiltNotUsed) {
    Tools::initTableSync();
    const auto full = base::read_file(Tools::threePhasePath());
    ASSERT_TRUE(full);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badValue = *full;
    // On a little-endian machine byte 3 is the top byte of the first integer, which makes the
    // value at least 0x7f000000, or 2130706432.
    badValue[3] = '\x7f';  // ctsmv[0][0] far past the classes
    // One flipped byte in every part of the file: the centre move table, the pairing table
    // (first, middle, last word), the checksum trailer; then extra and missing bytes.
    const size_t content = full->size() - base::kSealBytes, eprunAt = 15582 * 36 * 4;
    auto flipped = [&full](size_t at) {
        std::string b = *full;
        // Exclusive or with 1 changes the byte whatever its value, so no case can accidentally
        // leave the file intact.
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    const Case cases[] = {
        {"cut short", full->substr(0, full->size() / 2)},
        {"an index out of range", badValue},
        {"first byte", flipped(0)},
        {"centre move table", flipped(eprunAt / 2 + 1)},
        {"pairing table start", flipped(eprunAt)},
        {"pairing table middle", flipped(eprunAt + (content - eprunAt) / 2 + 2)},
        {"pairing table end", flipped(content - 1)},
        {"trailer checksum", flipped(full->size() - 1)},
        {"trailer kind", flipped(content + 9)},
        {"a trailing byte", *full + '\0'},
        {"no trailer (older file)", full->substr(0, content)},
    };
    for (const Case& c : cases) {
        base::write_file_atomic(Tools::threePhasePath(), c.bytes);
        // Without clearing the flags the preparation would count as done and the damaged file
        // would never be looked at.
        forget();
        Tools::initTableSync();
        EXPECT_TRUE(Tools::initTableOK) << c.what;
        // The rebuilt file must equal the first one byte for byte, seal included.
        EXPECT_TRUE(base::read_file(Tools::threePhasePath()) == full) << c.what;
    }
}

TEST_F(TablePreparation, SecondRequestJoinsTheRunningOne) {
    int actions = 0;
    // The counter runs on across tests, so only its increase is compared.
    const int workers = Tools::workersStarted();
    TableRoutine first = Tools::initTableAsync([&] { actions++; });
    TableRoutine second = Tools::initTableAsync([&] { actions++; });
    EXPECT_TRUE(first.resume());
    EXPECT_TRUE(second.resume());
    Tools::initTableSync();  // waits for the worker instead of starting another preparation
    EXPECT_TRUE(runToEnd(first));
    EXPECT_TRUE(runToEnd(second));
    EXPECT_TRUE(first.succeeded());
    EXPECT_TRUE(second.succeeded());
    // One worker served both requests, yet each routine ran its own action exactly once.
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(Tools::workersStarted(), workers + 1);

    // Once prepared, a request runs its action at once and starts nothing.
    TableRoutine later = Tools::initTableAsync([&] { actions++; });
    // False on the very first resume means that there was nothing to wait for.
    EXPECT_FALSE(later.resume());
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(Tools::workersStarted(), workers + 1);
}

TEST_F(TablePreparation, CreateDirectoryKeepsOrResetsTheFolder) {
    const fs::path folder = scratch.path() / "data";
    Tools::CreateDirectory(folder, false);
    std::ofstream(folder / "kept") << "x";
    Tools::CreateDirectory(folder, false);
    EXPECT_TRUE(fs::exists(folder / "kept"));
    Tools::CreateDirectory(folder, true);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "kept"));
}

TEST_F(TablePreparation, FailureOnTheWorkerEndsEveryWaiterWithoutAction) {
    // A regular file where a folder is needed makes the creation fail for any user, whereas
    // removed permissions would not stop root.
    const fs::path file = scratch.path() / "plain-file";
    std::ofstream(file) << "x";
    base::set_data_dir(file);  // "data" cannot be created under a file
    bool ran = false;
    TableRoutine routine = Tools::initTableAsync([&] { ran = true; });
    EXPECT_TRUE(runToEnd(routine));
    EXPECT_FALSE(routine.succeeded());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Tools::initTableOK);
    const PreparationStatus status = Tools::status();
    EXPECT_TRUE(status.done);
    EXPECT_FALSE(status.success);
    EXPECT_FALSE(status.error.empty());
    // The synchronous call reports by exception what the routine reports through succeeded() and
    // status().
    EXPECT_THROW(Tools::initTableSync(), std::exception);
}

}  // namespace
