// The table file: layout, round trip, damaged files and the once-per-process preparation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/paths.h"
#include "engines/twophase/coord_cube.h"
#include "engines/twophase/cubie_cube.h"
#include "engines/twophase/prun_build.h"
#include "engines/twophase/table_state.h"
#include "engines/twophase/tools.h"

using namespace TwoPhase;
namespace fs = std::filesystem;

namespace {

// Holds two images of the tables, one of the arrays alone for reading them directly and one of the
// whole file for the tests that go through ensure_tables().
class TwoPhaseTableFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("twophase-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // This must come before the two images are taken, since both are made from the tables in
        // memory.
        CoordCube::init(true);
        TableWriter w;
        Tools::saveTo(w);
        bytes_ = w.bytes();
        file_ = Tools::fileBytes();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Drops the pruning tables from memory so that reading must bring them back.
    static void forgetPruning() {
        for (const PrunSpec& prunTable : prunSpecs())
            std::fill(prunTable.table, prunTable.table + prunTable.words(), 0);
        // Zeroing alone is not enough: while the level says the tables are ready, ensure_tables()
        // returns without reading anything.
        detail::setLevel(0);
    }

    fs::path dir_;
    std::string bytes_;  // the arrays alone
    std::string file_;   // the whole file: arrays, move masks, checksum trailer
};

// 16-bit values are stored as characters of one to three bytes: 127 takes one, 128 takes two and
// 2048 takes three. A zero also takes one.
size_t utf8Length(uint16_t v) {
    return v < 0x80 ? 1 : v < 0x800 ? 2 : 3;
}

TEST_F(TwoPhaseTableFile, LengthIsTheSumOfTheEncodedArrays) {
    using CC = CoordCube;
    using CU = CubieCube;
    // The length is worked out from the table sizes, independently of the writer, so adding,
    // dropping or resizing an array shows up here.
    size_t expected = 0;
    auto chars = [&](const uint16_t* a, size_t n) {
        for (size_t i = 0; i < n; i++) expected += utf8Length(a[i]);
    };
    chars(CU::FlipS2R, 336);
    chars(CU::TwistS2R, 324);
    chars(CU::EPermS2R, 2768);
    chars(CU::FlipR2S, 2048);
    chars(CU::TwistR2S, 2187);
    chars(CU::EPermR2S, 40320);
    // These entries take one byte each whatever their value. As a character, 139 would need two.
    expected += 2768 + 24;
    chars(CU::PermInvEdgeSym, 2768);
    chars(&CC::UDSliceMove[0][0], 495 * 18);
    chars(&CC::TwistMove[0][0], 324 * 18);
    chars(&CC::FlipMove[0][0], 336 * 18);
    chars(&CC::UDSliceConj[0][0], 495 * 8);
    // Pruning tables are stored as 32-bit words, so their length does not depend on the values.
    expected += 4 * (20048 + 20791);
    chars(&CC::CPermMove[0][0], 2768 * 10);
    chars(&CC::EPermMove[0][0], 2768 * 10);
    chars(&CC::MPermMove[0][0], 24 * 10);
    chars(&CC::MPermConj[0][0], 24 * 16);
    chars(&CC::CCombPConj[0][0], 140 * 16);
    expected += 4 * (8305 + 48441);
    chars(CU::FlipS2RF, 2688);
    expected += 4 * 82945;
    EXPECT_EQ(bytes_.size(), expected);
    // Perm2CombP holds values above 127 as plain bytes.
    EXPECT_EQ(*std::max_element(CU::Perm2CombP, CU::Perm2CombP + 2768), 139);
}

TEST_F(TwoPhaseTableFile, ReadingRestoresEveryTable) {
    std::vector<std::vector<int32_t>> before;
    // The words are copied because the next step clears the tables themselves.
    for (const PrunSpec& prunTable : prunSpecs())
        before.emplace_back(prunTable.table, prunTable.table + prunTable.words());
    forgetPruning();
    TableReader r(bytes_);
    Tools::initFrom(r);
    EXPECT_EQ(CoordCube::initLevel(), 2);
    const auto prunTables = prunSpecs();
    for (size_t i = 0; i < prunTables.size(); i++)
        EXPECT_TRUE(std::equal(before[i].begin(), before[i].end(), prunTables[i].table))
            << prunTables[i].name;
    // Writing the tables out again also covers the arrays that are not pruning tables.
    TableWriter again;
    Tools::saveTo(again);
    EXPECT_EQ(again.bytes(), bytes_);
}

TEST_F(TwoPhaseTableFile, DamagedFilesAreRejectedAndLeaveTheTablesAlone) {
    const size_t n = bytes_.size();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"cut by one byte", bytes_.substr(0, n - 1)},
        {"cut in half", bytes_.substr(0, n / 2)},
        {"padded", bytes_ + '\0'},
    };
    auto patched = [&](size_t at, char v) {
        std::string b = bytes_;
        b[at] = v;
        return b;
    };
    // The first bytes are FlipS2R (small values, one byte each).
    cases.push_back({"malformed character", patched(1, static_cast<char>(0xFF))});
    // Flipping the lowest bit of a small value leaves a valid one-byte character and the same
    // length, so only a check of the contents can notice it.
    cases.push_back({"class representative changed", patched(1, static_cast<char>(bytes_[1] ^ 1))});
    // The last words are TwistFlipPrun: distances lie in 1..10 past the start entry.
    cases.push_back({"pruning entry too large", patched(n - 4 * 40000, static_cast<char>(0xFF))});
    // The table takes up the last 4 * 82945 bytes, so this offset lies well inside it. Entries are
    // four bits wide, and one zero byte therefore clears two of them.
    cases.push_back({"pruning entry zero", patched(n - 4 * 40000, static_cast<char>(0x00))});
    // This is the first byte of the table. Its low half is the start entry, which becomes 1.
    cases.push_back({"start entry not zero", patched(n - 4 * 82945, static_cast<char>(0x11))});
    // TwistFlipPrun has 8 * 82944 entries: its progress entry opens the last word.
    cases.push_back(
        {"progress entry cleared", patched(n - 4, static_cast<char>(bytes_[n - 4] & 0xF0))});
    std::string garbage = bytes_;
    std::mt19937 rng(1);
    // 64 bytes are 16 words, or 128 entries, at the start of the table. The fixed seed makes the
    // garbage the same in every run.
    for (size_t i = n - 4 * 82945; i < n - 4 * 82945 + 64; i++)
        garbage[i] = static_cast<char>(rng());
    cases.push_back({"garbled pruning words", garbage});

    for (const Case& c : cases) {
        forgetPruning();
        TableReader r(c.bytes);
        EXPECT_THROW(Tools::initFrom(r), TableFileError) << c.what;
        // The tables were cleared just before, so finding them still empty shows that nothing from
        // the bad file was kept.
        EXPECT_EQ(CoordCube::initLevel(), 0) << c.what;
        EXPECT_EQ(CoordCube::MCPermPrun[0], 0) << c.what;
    }
}

TEST_F(TwoPhaseTableFile, PreparationWritesThenReadsTheFile) {
    base::set_data_dir(dir_);
    const fs::path path = Tools::default_table_path();
    EXPECT_EQ(path, dir_ / "data" / "twophase.data");
    forgetPruning();
    std::vector<std::string> phases;
    auto first = Tools::ensure_tables(path, [&](std::string_view phase, double f) {
        EXPECT_GE(f, 0.0);
        EXPECT_LE(f, 1.0);
        // The callback may report the same phase many times, so a name is stored only when it
        // changes.
        if (phases.empty() || phases.back() != phase) phases.emplace_back(phase);
    });
    EXPECT_EQ(first.source, Tools::PrepareResult::Source::Built);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(base::read_file(path) == file_);
    EXPECT_FALSE(phases.empty());

    // The level is still 2 from the first call, so neither reading nor building is needed.
    EXPECT_EQ(Tools::ensure_tables(path).source, Tools::PrepareResult::Source::AlreadyPrepared);

    // With memory cleared but the file in place, the next call has to take the tables from the
    // file written above.
    forgetPruning();
    auto second = Tools::ensure_tables(path);
    EXPECT_EQ(second.source, Tools::PrepareResult::Source::Read);
    EXPECT_EQ(second.problem, "");
    EXPECT_EQ(CoordCube::initLevel(), 2);
}

TEST_F(TwoPhaseTableFile, DamagedFileIsReplacedWithOneLogLine) {
    const fs::path path = dir_ / "data" / "twophase.data";
    // The first 1000 bytes of the arrays stand for a file cut off early, without masks or trailer.
    base::write_file_atomic(path, bytes_.substr(0, 1000));
    forgetPruning();
    base::LogCapture log;
    auto r = Tools::ensure_tables(path);
    EXPECT_EQ(r.source, Tools::PrepareResult::Source::Built);
    EXPECT_TRUE(r.written);
    EXPECT_NE(r.problem, "");
    EXPECT_EQ(log.texts(base::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(base::read_file(path) == file_);
    // An empty text means that the check found no mismatch in the rebuilt table.
    EXPECT_EQ(checkPrunTable(prunSpecs()[2], 2000), "");
}

TEST_F(TwoPhaseTableFile, UnwritableFolderStillLeavesTablesReady) {
    // A regular file stands where a folder is needed, so no path below it can be created. Unlike
    // permission bits, this also stops a user with root rights.
    const fs::path blocker = dir_ / "file";
    std::ofstream(blocker) << "x";
    forgetPruning();
    base::LogCapture log;
    auto r = Tools::ensure_tables(blocker / "data" / "twophase.data");
    EXPECT_EQ(r.source, Tools::PrepareResult::Source::Built);
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.problem, "");
    // Failing to save must not cost the caller the tables: they are complete in memory, and the
    // failure is reported only through the result and one log line.
    EXPECT_EQ(CoordCube::initLevel(), 2);
    EXPECT_EQ(log.texts(base::LogLevel::Error).size(), 1u);
}

}  // namespace
