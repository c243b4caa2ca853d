// Damage anywhere in the table file is found, logged once and repaired; a folder or special
// file in its place is never read nor replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/sealed_file.h"
#include "engines/twophase/coord_cube.h"
#include "engines/twophase/move_masks.h"
#include "engines/twophase/prun_build.h"
#include "engines/twophase/table_state.h"
#include "engines/twophase/tools.h"

using namespace TwoPhase;
namespace fs = std::filesystem;

namespace {

// Keeps an intact image of the table file in memory. Each test damages a copy of it, clears the
// global tables and checks what the loader makes of the result.
class TwoPhaseTableDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs that happen side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("twophase-damage-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        CoordCube::init(true);
        file_ = Tools::fileBytes();
        TableWriter w;
        Tools::saveTo(w);
        // saveTo() writes the arrays without masks or trailer, so this size is also the offset of
        // the first move mask in file_.
        tablesBytes_ = w.bytes().size();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // The tables are global and the tests clear them, so they are set up again for whatever
        // runs next in this process.
        CoordCube::init(true);
    }
    // Both steps are needed: the zeros prove that the tables really come back, and the level makes
    // ensure_tables() do its work instead of reporting that they are already prepared.
    static void forgetPruning() {
        for (const PrunSpec& prunTable : prunSpecs())
            std::fill(prunTable.table, prunTable.table + prunTable.words(), 0);
        detail::setLevel(0);
    }
    std::string flipped(size_t at) const {
        std::string b = file_;
        // Flipping one bit guarantees a changed byte, which writing a fixed value would not.
        b[at] = static_cast<char>(b[at] ^ 0x10);
        return b;
    }

    fs::path dir_;
    std::string file_;
    size_t tablesBytes_ = 0;
};

TEST_F(TwoPhaseTableDamage, EveryPartOfTheFileIsCheckedAndRepaired) {
    const size_t n = file_.size(), content = n - base::kSealBytes;
    // The file consists of the arrays, the move masks and the trailer, so the masks' start can be
    // found from the end. The assertion compares that with the size of the arrays and fails if
    // another section is added.
    const size_t masks = content - MoveMasks::kFileBytes;
    ASSERT_EQ(masks, tablesBytes_);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"first byte", flipped(0)},
        {"symmetry tables", flipped(tablesBytes_ / 10)},
        {"pruning tables", flipped(tablesBytes_ / 2)},
        {"last table byte", flipped(tablesBytes_ - 1)},
        {"first move mask", flipped(masks)},
        {"middle move mask", flipped(masks + MoveMasks::kFileBytes / 2 + 1)},
        {"last move mask", flipped(content - 1)},
        {"trailer magic", flipped(content)},
        {"trailer kind", flipped(content + 8)},
        {"trailer version", flipped(content + 16)},
        {"trailer size", flipped(content + 24)},
        {"trailer checksum", flipped(n - 1)},
        {"a trailing byte", file_ + '\0'},
        {"cut by one byte", file_.substr(0, n - 1)},
        {"no trailer (older file)", file_.substr(0, masks)},
        {"empty", ""},
    };
    const fs::path path = dir_ / "twophase.data";
    for (const Case& c : cases) {
        base::write_file_atomic(path, c.bytes);
        // Without this the second case would find the tables of the first still in memory and
        // never open the file.
        forgetPruning();
        base::LogCapture log;
        const auto r = Tools::ensure_tables(path);
        EXPECT_EQ(r.source, Tools::PrepareResult::Source::Built) << c.what;
        EXPECT_TRUE(r.written) << c.what;
        EXPECT_EQ(log.texts(base::LogLevel::Error).size(), 1u) << c.what;
        // The repaired file must match the intact one byte for byte, not merely be readable.
        EXPECT_TRUE(base::read_file(path) == file_) << c.what;
        EXPECT_EQ(CoordCube::initLevel(), 2) << c.what;
    }
}

TEST_F(TwoPhaseTableDamage, MasksAreTakenFromTheFileAndCheckedAgainstThePruningTables) {
    const std::vector<uint32_t> built(std::begin(MoveMasks::TwistFlip),
                                      std::end(MoveMasks::TwistFlip));
    forgetPruning();
    // The masks are cleared as well, so that the comparison below cannot pass on values left in
    // memory.
    std::fill(std::begin(MoveMasks::TwistFlip), std::end(MoveMasks::TwistFlip), 0u);
    Tools::readFileBytes(file_);
    EXPECT_TRUE(std::equal(built.begin(), built.end(), std::begin(MoveMasks::TwistFlip)));

    // A wrong first entry under a correct checksum: the sampled recomputation refuses it.
    std::string content = file_.substr(0, file_.size() - base::kSealBytes);
    content[tablesBytes_] = static_cast<char>(content[tablesBytes_] ^ 0x01);
    // The seal is computed anew over the changed content, so the checksum matches and only the
    // comparison with the pruning tables can reject it.
    base::append_seal(content, "twophase", Tools::kTableFileVersion);
    forgetPruning();
    EXPECT_THROW(Tools::readFileBytes(content), TableFileError);
    // A refused file must leave the level at 0 and the pruning table as empty as it was.
    EXPECT_EQ(CoordCube::initLevel(), 0);
    EXPECT_EQ(CoordCube::MCPermPrun[0], 0);
}

TEST_F(TwoPhaseTableDamage, FolderOrPipeInPlaceOfTheFileIsAnError) {
    const fs::path folder = dir_ / "folder.data", pipe = dir_ / "pipe.data";
    fs::create_directories(folder / "inside");
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a loader
    // that tried it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const fs::path& path : {folder, pipe}) {
        forgetPruning();
        base::LogCapture log;
        const auto r = Tools::ensure_tables(path);
        EXPECT_EQ(r.source, Tools::PrepareResult::Source::Built) << path;
        EXPECT_FALSE(r.written) << path;
        EXPECT_NE(r.problem.find("not a regular file"), std::string::npos) << r.problem;
        EXPECT_EQ(CoordCube::initLevel(), 2) << path;  // the tables are ready in memory
    }
    // The folder has to keep its contents and the pipe has to stay a pipe, so neither was replaced
    // by a new file.
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
