/*
 * Checks how the Classic tables are read from disk, rebuilt when unusable and written out again,
 * with CoordCube::tables() as the reference for every load. The fixture gives each of its tests a
 * private copy of the shipped table files, which the test then removes, damages or leaves alone.
 * After a load the tests compare the returned tables, the names in report.rebuilt and, where a
 * LogCapture is in scope, the error lines. The loadAndKeepTables tests also look at the files left
 * on disk, and the last test pins the header bytes that encodeTable produces.
 */
#include "engines/classic/table_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/atomic_file.h"
#include "base/log.h"
#include "engines/classic/coord_cube.h"
#include "engines/classic/table_file.h"

namespace Classic {
namespace {

namespace fs = std::filesystem;

// Source of the copies and of the byte comparisons; the tests write only below the fixture's dir.
const fs::path shippedDir = fs::path(CUBEWISE_TEST_RESOURCES) / "Classic";

class ClassicTableStore : public ::testing::Test {
  protected:
    // The path is made of the run's seed and the test name, so tests of this fixture do not share
    // a folder. The same seed gives the same path again, which is why leftovers of an aborted run
    // are removed before the copy; copy_file would fail on a file that already exists.
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("classic_tables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const TableInfo& info : tableCatalog())
            fs::copy_file(shippedDir / info.name, dir / info.name);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The result is dereferenced unchecked, so the file has to exist when this is called.
    std::string read(const char* name) const { return *base::read_file(dir / name); }
    void write(const char* name, const std::string& bytes) const {
        base::write_file_atomic(dir / name, bytes);
    }

    fs::path dir;
};

TEST_F(ClassicTableStore, ShippedTablesLoadWithoutRebuilding) {
    base::LogCapture log;
    TableLoadReport report;
    const CoordCubeTables t = loadTables(dir, &report);
    EXPECT_TRUE(report.rebuilt.empty());
    EXPECT_TRUE(log.texts(base::LogLevel::Error).empty());
    EXPECT_TRUE(t == CoordCube::tables());
}

struct Damage {
    // Serves both as the file name in dir and as the name expected in report.rebuilt and in the
    // log line.
    const char* table;
    const char* what;
    // Turns the sound file's bytes into the damaged ones. An empty function means that the file is
    // deleted instead.
    std::function<std::string(std::string)> apply;
};

TEST_F(ClassicTableStore, AMissingOrDamagedTableIsRebuiltWithOneLogLine) {
    // Decodes the sound file, changes the values and encodes them again, so header and checksum
    // match the bad value. Only a check of the values themselves can then turn the table down, not
    // the checksum.
    const auto reencoded = [](const char* name, std::function<void(Table16&)> change) {
        return [name, change](std::string file) {
            std::string why;
            auto table = decodeTable16(*findTable(name), file, why);
            change(*table);
            return encodeTable(*findTable(name), *table);
        };
    };
    // The merge table holds -1 as a regular value, so its negative case uses -2. URtoDF is damaged
    // in column 4, a phase-2 move, because its other columns need not hold coordinates.
    // Slice_Twist_Prun packs 495 * 2187 = 1082565 entries two per byte, an odd number, so its last
    // byte holds one entry and a spare nibble and still may not be missing.
    const Damage damages[] = {
        {"twist", "missing", nullptr},
        {"flip", "empty", [](std::string) { return std::string(); }},
        {"URtoUL", "truncated", [](std::string f) { return f.substr(0, f.size() - 1); }},
        {"UBtoDF", "one byte longer",
         [](std::string f) {
             f.push_back('\0');
             return f;
         }},
        {"FRtoBR", "bit flip",
         [](std::string f) { return f.replace(1000, 1, 1, char(f.at(1000) ^ 1)); }},
        {"URFtoDLF", "bad magic", [](std::string f) { return f[0] = 'X', f; }},
        {"URtoDF", "other table's file",
         [](std::string f) { return f.replace(8, 6, "URtoUL"), f; }},
        {"twist", "value past the coordinate range",
         reencoded("twist", [](Table16& t) { t.at(5, 5) = N_TWIST; })},
        {"MergeURtoULandUBtoDF", "negative value",
         reencoded("MergeURtoULandUBtoDF", [](Table16& t) { t.at(1, 1) = -2; })},
        {"URtoDF", "negative value in a phase-2 column",
         reencoded("URtoDF", [](Table16& t) { t.at(7, 4) = -5; })},
        {"Slice_Twist_Prun", "one byte short (the spare nibble's byte)",
         [](std::string f) { return f.substr(0, f.size() - 1); }},
        {"Slice_Flip_Prun", "unreached entry, checksum fixed",
         [](std::string f) {
             std::string why;
             const TableInfo& info = *findTable("Slice_Flip_Prun");
             // Byte 100 holds entries 200 and 201. Writing -1 makes it 0xFF, so both nibbles read
             // 15, the mark of an entry that was never reached.
             auto t = decodePruneTable(info, f, why);
             (*t)[100] = static_cast<int8_t>(-1);
             return encodeTable(info, *t);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.table) + ": " + d.what);
        // Read before the damage and written back at the end of the round, so that each round
        // starts with exactly one bad table. Two entries may therefore name the same table, as
        // twist and URtoDF do.
        const std::string good = read(d.table);
        if (d.apply)
            write(d.table, d.apply(good));
        else
            fs::remove(dir / d.table);
        base::LogCapture log;
        TableLoadReport report;
        const CoordCubeTables t = loadTables(dir, &report);
        EXPECT_EQ(report.rebuilt, std::vector<std::string>{d.table});
        const auto errors = log.texts(base::LogLevel::Error);
        // Has to stop the test on a mismatch, since the next lines index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(d.table), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("rebuilding"), std::string::npos) << errors[0];
        EXPECT_TRUE(t == CoordCube::tables());
        write(d.table, good);
    }
}

TEST_F(ClassicTableStore, AFolderWithoutTablesBuildsAllInMemory) {
    // Takes away the folder itself, not just its files, so the load also has to cope with a path
    // that does not exist.
    fs::remove_all(dir);
    base::LogCapture log;
    TableLoadReport report;
    const CoordCubeTables t = loadTables(dir, &report);
    EXPECT_EQ(report.rebuilt.size(), TABLE_COUNT);
    EXPECT_EQ(log.texts(base::LogLevel::Error).size(), TABLE_COUNT);
    EXPECT_TRUE(t == CoordCube::tables());
}

TEST_F(ClassicTableStore, WrittenTablesReadBack) {
    // This folder does not exist yet, so writeTables has to create it. It lies inside dir and goes
    // away with it in TearDown.
    const fs::path out = dir / "out";
    writeTables(CoordCube::tables(), out);
    TableLoadReport report;
    EXPECT_TRUE(loadTables(out, &report) == CoordCube::tables());
    EXPECT_TRUE(report.rebuilt.empty());
}

// The folder a program keeps its tables in: whatever had to be built is written back, sound
// files stay as they are, and the next load reads everything.
TEST_F(ClassicTableStore, KeptTablesAreWrittenBackOnceBuilt) {
    const std::string shippedFlip = read("flip");
    fs::remove(dir / "twist");
    write("URtoUL", read("URtoUL").substr(0, 100));
    // Equal bytes alone would not show whether flip was rewritten with the same content; the
    // unchanged time does.
    const auto flipTime = fs::last_write_time(dir / "flip");
    TableLoadReport report;
    {
        base::LogCapture log;
        EXPECT_TRUE(loadAndKeepTables(dir, &report) == CoordCube::tables());
        const auto errors = log.texts(base::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);  // the damaged one; a missing file is expected here
        EXPECT_NE(errors[0].find("URtoUL"), std::string::npos) << errors[0];
    }
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments. The
    // order of the names matters in this comparison.
    EXPECT_EQ(report.rebuilt, (std::vector<std::string>{"twist", "URtoUL"}));
    for (const char* name : {"twist", "URtoUL"})
        EXPECT_EQ(read(name), *base::read_file(shippedDir / name)) << name;
    EXPECT_EQ(fs::last_write_time(dir / "flip"), flipTime);
    EXPECT_EQ(read("flip"), shippedFlip);

    base::LogCapture log;
    // The report still holds two names from the first load, so an empty list afterwards also shows
    // that the call clears what was there.
    EXPECT_TRUE(loadAndKeepTables(dir, &report) == CoordCube::tables());
    EXPECT_TRUE(report.rebuilt.empty());
    EXPECT_TRUE(log.texts(base::LogLevel::Error).empty());
}

TEST_F(ClassicTableStore, AnEmptyKeptFolderIsFilledAndAnUnwritableOneStillLoads) {
    // Neither of the two levels exists, so the missing parent has to be created too.
    const fs::path fresh = dir / "kept" / "Classic";
    EXPECT_TRUE(loadAndKeepTables(fresh) == CoordCube::tables());
    for (const TableInfo& info : tableCatalog())
        EXPECT_EQ(*base::read_file(fresh / info.name), read(info.name)) << info.name;

    // A file where the folder should be: nothing can be written, the tables still load.
    const fs::path blocked = dir / "blocked";
    base::write_file_atomic(blocked, "not a folder");
    base::LogCapture log;
    EXPECT_TRUE(loadAndKeepTables(blocked / "Classic") == CoordCube::tables());
    // One error line per table, although a merely missing file logs none in
    // KeptTablesAreWrittenBackOnceBuilt.
    EXPECT_EQ(log.texts(base::LogLevel::Error).size(), TABLE_COUNT);
}

TEST(ClassicTableFile, HeaderIsLittleEndianAndNamesTheTable) {
    const TableInfo& info = *findTable("URtoUL");
    const std::string f = encodeTable(info, CoordCube::tables().URtoUL);
    // Guards the fixed offsets read below, which would be out of range in a shorter string.
    ASSERT_EQ(f.size(), TABLE_HEADER_SIZE + info.bytes);
    EXPECT_EQ(f.substr(0, 8), "CWCLTBL1");
    // The length is given because construction from a plain char pointer would stop at the NUL
    // that ends the name.
    EXPECT_EQ(f.substr(8, 7), std::string("URtoUL\0", 7));
    EXPECT_EQ(static_cast<uint8_t>(f[48]), 2);     // element size
    EXPECT_EQ(static_cast<uint8_t>(f[52]), 0x28);  // 1320 rows = 0x0528
    EXPECT_EQ(static_cast<uint8_t>(f[53]), 0x05);
    EXPECT_EQ(static_cast<uint8_t>(f[56]), 18);
    const int16_t first = CoordCube::tables().URtoUL.at(0, 0);
    // The low byte comes first. Both sides are compared as values from 0 to 255, so the sign of
    // char plays no part.
    EXPECT_EQ(static_cast<uint8_t>(f[TABLE_HEADER_SIZE]), first & 0xFF);
}

}  // namespace
}  // namespace Classic
