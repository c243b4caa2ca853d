/*
 * Checks that a sealed file, content followed by a fixed-size trailer, opens only when nothing
 * about it has changed. Files are sealed with one kind and version, then altered or opened with
 * other values, and each refusal must come with a reason. The checksum is also tested alone for
 * its sensitivity to order.
 */
#include "base/sealed_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string sealed(const std::string& content) {
    std::string file = content;
    base::append_seal(file, "kind", 3);
    return file;
}

TEST(SealedFile, ContentComesBackAndEveryFlippedBitIsFound) {
    // A fixed seed gives the same bytes on each run, so a failing position can be found again.
    // Random content also contains zero bytes, which must not end it early.
    std::mt19937 rng(7);
    std::string content(1000, '\0');
    for (char& c : content) c = static_cast<char>(rng());
    const std::string file = sealed(content);
    ASSERT_EQ(file.size(), content.size() + base::kSealBytes);
    std::string why;
    const auto back = base::unseal(file, "kind", 3, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, content);
    // Runs over content and trailer alike, flipping bits 0, 3 and 6 of each byte, one at a time.
    for (size_t at = 0; at < file.size(); at++) {
        for (int bit = 0; bit < 8; bit += 3) {
            std::string bad = file;
            bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
            EXPECT_FALSE(base::unseal(bad, "kind", 3, why)) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(SealedFile, WrongKindVersionLengthOrMissingTrailerIsRefused) {
    const std::string file = sealed("some content");
    struct Case {
        const char* what;
        std::string bytes;
        const char* kind;
        uint32_t version;
    };
    const Case cases[] = {
        {"other kind", file, "other", 3},
        {"other version", file, "kind", 4},
        {"no trailer", "some content", "kind", 3},
        {"empty", "", "kind", 3},
        {"a byte appended", file + "x", "kind", 3},
        {"a byte prepended", "x" + file, "kind", 3},
        {"cut", file.substr(0, file.size() - 1), "kind", 3},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(base::unseal(c.bytes, c.kind, c.version, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    std::string why;
    // Empty content is valid once sealed: the file is then just the trailer, unlike the empty file
    // refused above.
    EXPECT_TRUE(base::unseal(sealed(""), "kind", 3, why)) << why;
}

// Both texts hold the same eight-byte words, with the digits at offset 0 in one and 32 in the
// other. A checksum that merely added or xored the words would find them equal.
TEST(SealedFile, SwappedWordsChangeTheChecksum) {
    std::string a(64, 'a');
    a.replace(0, 8, "12345678");
    std::string b = a;
    b.replace(0, 8, std::string(8, 'a'));
    b.replace(32, 8, "12345678");
    EXPECT_NE(base::checksum64(a), base::checksum64(b));
}

}  // namespace
