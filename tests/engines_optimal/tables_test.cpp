// The table file: read back whole, refused when damaged.
#include <gtest/gtest.h>

#include "base/sealed_file.h"
#include "small_tables.h"

namespace {

using namespace Optimal;
using optimal_test::small_tables;

TEST(OptimalTableFile, ReadsBackWhatWasWritten) {
    const std::string file = small_tables().file_bytes();
    const Tables back = Tables::from_file(file);
    EXPECT_EQ(back.phase_group.bytes(), small_tables().phase_group.bytes());
    EXPECT_EQ(back.corners.bytes(), small_tables().corners.bytes());
    EXPECT_EQ(back.phase_group.floor(), small_tables().phase_group.floor());
}

TEST(OptimalTableFile, DamagedFilesAreRefused) {
    const std::string file = small_tables().file_bytes();
    const std::string content = file.substr(0, file.size() - base::kSealBytes);
    auto resealed = [](std::string bytes) {
        base::append_seal(bytes, "optimal", 1);
        return bytes;
    };
    std::string one_byte = file;
    one_byte[file.size() / 2] ^= 0x10;
    std::string solved_entry = content;  // the solved corners 1 turn away
    solved_entry[24 + small_tables().phase_group.bytes().size()] = static_cast<char>(0xf1);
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
        {"tables cut, sealed anew", resealed(content.substr(0, content.size() - 8))},
        {"", ""},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_THROW(Tables::from_file(bytes), TableError) << what;
}

}  // namespace
