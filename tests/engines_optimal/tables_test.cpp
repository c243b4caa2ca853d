// The table file: read back whole, refused when damaged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "base/sealed_file.h"
#include "small_tables.h"

namespace {

using namespace Optimal;
using optimal_test::small_tables;

TEST(OptimalTableFile, ReadsBackWhatWasWritten) {
    // A copy of the bytes is kept in file, so the tables read back can be compared with it byte
    // for byte.
    const std::string file(small_tables().file_bytes());
    const Tables back = Tables::from_file(file);
    EXPECT_EQ(back.file_bytes(), file);
    EXPECT_EQ(back.edges().floor(), small_tables().edges().floor());
    EXPECT_EQ(back.corners().floor(), small_tables().corners().floor());
    EXPECT_EQ(back.kind(), SliceKind::Places);
    // The small tables are filled only up to 5 turns, so they report themselves as not complete,
    // and that has to survive the round trip.
    EXPECT_FALSE(back.complete());
    // The views point into the tables' own bytes, also after a move.
    Tables moved = Tables::from_file(file);
    const Tables there = std::move(moved);
    // The edge table starts 24 bytes into the file. Measuring from the bytes of there, not of
    // moved, shows that the views follow the move.
    EXPECT_EQ(there.edges().data(),
              reinterpret_cast<const uint8_t*>(there.file_bytes().data()) + 24);
    EXPECT_EQ(there.corner_distance(Cubie{}), 0);
}

TEST(OptimalTableFile, DamagedFilesAreRefused) {
    const std::string file(small_tables().file_bytes());
    // The bytes without their seal: a case can change them and seal them again, so that the seal
    // matches the damaged content.
    const std::string content = file.substr(0, file.size() - base::kSealBytes);
    auto resealed = [](std::string bytes) {
        base::append_seal(bytes, "optimal", 2);
        return bytes;
    };
    std::string one_byte = file;
    // The exclusive or flips one bit, so the byte differs whatever it held, while the old seal
    // stays in place.
    one_byte[file.size() / 2] ^= 0x10;
    std::string solved_entry = content;  // the solved corners 1 turn away
    // The corner table follows the edge table. Read as two-bit entries from the low end, 0xfd is
    // 1, 3, 3, 3, so the first entry becomes 1.
    solved_entry[24 + small_tables().edges().bytes()] = static_cast<char>(0xfd);
    std::string r_turn_far = content;  // the R turn's edge entry 2 turns away
    // Moves come in threes for each face, so index 3 is the first turn of the second face, R.
    const Cubie r = move_cubes()[3];
    const uint64_t at = small_tables().edge_entry(r.twist(), r.flip(), r.slice());
    char& byte = r_turn_far[24 + at / 4];
    // Four two-bit entries share a byte: the mask clears one and the 2 is put in its place,
    // leaving its neighbours alone. For at = 6 that is byte 1, bits 4 and 5.
    byte = static_cast<char>((static_cast<uint8_t>(byte) & ~(3u << (at % 4 * 2))) |
                             2u << (at % 4 * 2));
    std::string bad_floor = content;
    bad_floor[16] = 0;
    const std::pair<const char*, std::string> cases[] = {
        {"one byte changed", one_byte},
        {"cut short", file.substr(0, file.size() - 100)},
        {"no trailer", content},
        {"another kind",
         [&] {
             std::string b = content;
             base::append_seal(b, "twophase", 1);
             return b;
         }()},
        {"a floor of 0", resealed(bad_floor)},
        {"the solved corners not 0", resealed(solved_entry)},
        {"a turn from solved 2 away", resealed(r_turn_far)},
        {"tables cut, sealed anew", resealed(content.substr(0, content.size() - 8))},
        {"", ""},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_THROW(Tables::from_file(bytes), TableError) << what;
}

TEST(OptimalTableFile, ReadIntoABufferWholeOrNotAtAll) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("optimal_buffer_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "tables.data";
    const std::string bytes(small_tables().file_bytes());
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before they
    // are read.
    std::ofstream(file, std::ios::binary) << bytes;
    std::string why;
    // The limit is inclusive: a file of exactly this size is read, while one byte less is refused
    // below.
    TableBuffer read = TableBuffer::read(file, bytes.size(), why);
    EXPECT_EQ(read.view(), bytes) << why;
    EXPECT_EQ(Tables::from_file(std::move(read)).corner_distance(move_cubes()[0]), 1);
    const std::pair<std::filesystem::path, size_t> refused[] = {
        {file, bytes.size() - 1},  // larger than allowed
        {dir, 1 << 30},            // a folder
        {dir / "missing", 1 << 30},
    };
    for (const auto& [path, most] : refused) {
        // Cleared for each row, so that a reason left by the row before cannot pass for this one.
        why.clear();
        EXPECT_EQ(TableBuffer::read(path, most, why).size(), 0u) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
    std::filesystem::remove_all(dir);
}

// A cancel stops the build within a depth: nothing is kept in the process or on disk, and
// the next call builds them whole.
TEST(OptimalTableFile, ACancelledBuildKeepsNothing) {
    std::atomic<bool> cancel{false};
    int depths = 0;
    // Raising the flag from the progress call makes the moment of the cancel exact: a third report
    // would mean another depth was begun.
    const ProgressFn stop_at_second = [&](std::string_view, double) {
        if (++depths == 2) cancel = true;
    };
    EXPECT_THROW(
        Tables::build(stop_at_second, optimal_test::kSmallDepth, SliceKind::Places, &cancel),
        BuildCancelled);
    EXPECT_EQ(depths, 2) << "the build went on after the cancel";

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("optimal_cancel_" + std::to_string(::getpid())) /
                                       "optimal.data";
    use_tables({file, SliceKind::Places, optimal_test::kSmallDepth});
    // Both must be reset: a count left at 2 would never equal 2 again, and a flag still raised
    // would cancel from the start.
    depths = 0;
    cancel = false;
    EXPECT_THROW(shared_tables(stop_at_second, nullptr, &cancel), BuildCancelled);
    EXPECT_FALSE(tables_ready());
    EXPECT_FALSE(std::filesystem::exists(file));
    const Tables& built = shared_tables();
    EXPECT_TRUE(tables_ready());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(built.check(), "");
    // Filled to 5 turns, so whatever lies beyond counts as 6.
    EXPECT_EQ(built.edges().floor(), optimal_test::kSmallDepth + 1);
    // Copied out, since built must not be relied on after the next use_tables.
    const std::string bytes(built.file_bytes());
    // Once the process forgets them they are read back from the file, not built.
    use_tables({file, SliceKind::Places, optimal_test::kSmallDepth});
    depths = 0;
    EXPECT_EQ(shared_tables(stop_at_second).file_bytes(), bytes);
    // No progress report means no depth was built.
    EXPECT_EQ(depths, 0);
    // The setting is shared by the process, so it is reset before the folder it names is removed.
    use_tables({});
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
