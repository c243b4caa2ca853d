/*
 * Tests SettingsStore against real files: typed values, damaged or oversized input, failed saves,
 * and several stores or processes sharing one file. A store loads its file when constructed, so a
 * test writes the text first and builds the store after. Setters save at once and return whether
 * that worked, which is why a second store on the same path can check what really reached the
 * disk. The fixture gives the tests their folder and the path they share.
 */
#include "platform/settings_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty folder named after the process and the test, so neither parallel runs
// nor neighbouring tests see each other's files.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cubewise_settings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a run that was killed could otherwise leak
        // old settings into this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "settings.json"; }
    // The temporary stream closes at the end of the statement, so the text is fully on file before
    // a store is built. Earlier content is replaced.
    void write(const std::string& text) { std::ofstream(file()) << text; }
    fs::path dir_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        SettingsStore s(file());
        EXPECT_EQ(s.get_string("InstallDateTime"), "");
        EXPECT_EQ(s.get_int("ReviewNum"), 0);
        EXPECT_FLOAT_EQ(s.get_float("SolveSpeed", 1.0f), 1.0f);
        EXPECT_TRUE(s.set_string("InstallDateTime", "2024-05-01"));
        EXPECT_TRUE(s.set_int("ReviewNum", 3));
        EXPECT_TRUE(s.set_float("SolveSpeed", 1.5f));
        EXPECT_TRUE(s.set_string("Name", "caf\xc3\xa9 \"quoted\""));
    }
    SettingsStore s(file());
    EXPECT_EQ(s.get_string("InstallDateTime"), "2024-05-01");
    EXPECT_EQ(s.get_int("ReviewNum"), 3);
    EXPECT_FLOAT_EQ(s.get_float("SolveSpeed"), 1.5f);
    EXPECT_EQ(s.get_string("Name"), "caf\xc3\xa9 \"quoted\"");
    // A key read with another type gives the default; an int reads as a float.
    EXPECT_EQ(s.get_int("InstallDateTime", 7), 7);
    EXPECT_EQ(s.get_string("ReviewNum", "none"), "none");
    EXPECT_FLOAT_EQ(s.get_float("ReviewNum"), 3.0f);
    // Conversion goes one way only: 1.5 is not cut down to 1 but gives the default.
    EXPECT_EQ(s.get_int("SolveSpeed", -1), -1);
    EXPECT_TRUE(s.delete_key("ReviewNum"));
    EXPECT_FALSE(SettingsStore(file()).has_key("ReviewNum"));
}

TEST_F(SettingsStoreTest, DamagedFilesAreSetAsideAndDefaultsUsed) {
    // An array and null are valid JSON, but the top level must be an object, so they count as
    // damage just like the cut-off text, the empty file and the bytes that are not UTF-8.
    const std::string damaged[] = {"{\"ReviewNum\": 3", "[1, 2]", "", "\xff\xfe{}", "null"};
    for (const std::string& text : damaged) {
        write(text);
        // Created before the store, because the error is logged while loading, and anew for each
        // case, so that an earlier case's error cannot satisfy the check.
        base::LogCapture log;
        SettingsStore s(file());
        EXPECT_EQ(s.get_int("ReviewNum", 0), 0);
        ASSERT_FALSE(s.set_aside().empty()) << text;
        EXPECT_TRUE(fs::exists(s.set_aside()));
        EXPECT_EQ(base::read_file(s.set_aside()).value(), text);
        EXPECT_FALSE(log.texts(base::LogLevel::Error).empty());
        // The store works again from here on.
        EXPECT_TRUE(s.set_int("ReviewNum", 1));
        EXPECT_EQ(SettingsStore(file()).get_int("ReviewNum"), 1);
        fs::remove(s.set_aside());
    }
}

TEST_F(SettingsStoreTest, UnusableValuesAreSkippedNotFatal) {
    // One bad value costs only its own key. The number under d is above 2147483647, the largest
    // 32-bit int, and is dropped rather than wrapped; a bool or an array matches none of the
    // stored types.
    write(R"({"a": 1, "b": true, "c": [1], "d": 99999999999, "e": "x", "f": 2.5})");
    SettingsStore s(file());
    EXPECT_TRUE(s.set_aside().empty());
    EXPECT_EQ(s.get_int("a"), 1);
    EXPECT_FALSE(s.has_key("b"));
    EXPECT_FALSE(s.has_key("c"));
    EXPECT_FALSE(s.has_key("d"));
    EXPECT_EQ(s.get_string("e"), "x");
    EXPECT_FLOAT_EQ(s.get_float("f"), 2.5f);
}

TEST_F(SettingsStoreTest, WriteFailuresAndBadValuesAreReported) {
    SettingsStore s(file());
    base::LogCapture log;
    // JSON has no way to write infinity, so the value is refused and the key is not kept in memory
    // either.
    EXPECT_FALSE(s.set_float("SolveSpeed", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(s.has_key("SolveSpeed"));
    // Invalid UTF-8 is stored with replacement characters rather than failing every save.
    EXPECT_TRUE(s.set_string("Bad", "\xc3"));

    // A folder in the file's place cannot be written.
    fs::create_directories(dir_ / "blocked" / "settings.json");
    SettingsStore blocked(dir_ / "blocked" / "settings.json");
    EXPECT_FALSE(blocked.set_int("ReviewNum", 1));
    EXPECT_EQ(blocked.get_int("ReviewNum"), 1);  // kept for this run
    EXPECT_FALSE(log.texts(base::LogLevel::Error).empty());
}

// Wraps inner in depth pairs of brackets: nested(3) gives [[[1]]].
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// Hostile files: each either loads with the bad key skipped or is set aside, never crashes,
// never saves back what it cannot hold, and never copies unbounded input into the log.
TEST_F(SettingsStoreTest, HostileFilesAreSkippedOrSetAsideWithBoundedLogLines) {
    const std::string longKey(100000, 'k');
    struct Case {
        const char* what;
        std::string text;
        bool setAside;
        const char* gone;  // key that must not be loaded
    };
    // Two outcomes are covered. Where the text parses, only the bad key goes: 1e308 fits a double
    // but not a float, whose limit is about 3.4e38, and 90 nested arrays are accepted as syntax
    // yet unusable as a value. Where the text is too deep, too large (2 << 20 is 2 MiB) or holds a
    // number beyond even a double, the whole file is set aside.
    const Case cases[] = {
        {"100000 levels deep (200 KB)", "{\"a\":" + nested(100000) + "}", true, "a"},
        {"deep under the limit", R"({"ReviewNum": 2, "a": )" + nested(90) + "}", false, "a"},
        {"float past its range", R"({"ReviewNum": 2, "SolveSpeed": 1e308})", false, "SolveSpeed"},
        {"negative float past its range", R"({"ReviewNum": 2, "SolveSpeed": -1e39})", false,
         "SolveSpeed"},
        {"huge key of an unusable value", R"({"ReviewNum": 2, ")" + longKey + R"(": [1]})", false,
         "a"},
        {"a number of 200000 digits", R"({"ReviewNum": 2, "a": )" + std::string(200000, '1') + "}",
         true, "a"},
        {"larger than 1 MiB", R"({"a": ")" + std::string(2 << 20, 'x') + "\"}", true, "a"},
        {"object nested past the limit", "{\"a\":" + std::string(200, '{') + "}", true, "a"},
    };
    for (const Case& c : cases) {
        write(c.text);
        base::LogCapture log;
        SettingsStore s(file());
        EXPECT_EQ(s.set_aside().empty(), !c.setAside) << c.what;
        EXPECT_FALSE(s.has_key(c.gone)) << c.what;
        // Reading 2 shows that the good key beside the bad one was loaded; after a set-aside the
        // default 0 comes back.
        EXPECT_EQ(s.get_int("ReviewNum"), c.setAside ? 0 : 2) << c.what;
        // Bounded by the file's two paths and a short explanation.
        const size_t bound = 200 + 2 * s.set_aside().string().size();
        // With nothing set aside the bound is a flat 200 characters, so a message quoting the
        // 100000-character key would fail here.
        for (const std::string& line : log.texts(base::LogLevel::Warning))
            EXPECT_LT(line.size(), bound) << c.what;
        for (const std::string& line : log.texts(base::LogLevel::Error))
            EXPECT_LT(line.size(), bound) << c.what;
        // What is saved back reads again and holds no null.
        EXPECT_TRUE(s.set_int("Saved", 1)) << c.what;
        const std::string saved = base::read_file(file()).value();
        EXPECT_EQ(saved.find("null"), std::string::npos) << c.what;
        EXPECT_TRUE(SettingsStore(file()).set_aside().empty()) << c.what;
        if (!s.set_aside().empty()) fs::remove(s.set_aside());
    }
    // Close below the float limit, so the range check must let it through.
    write(R"({"SolveSpeed": 3.0e38})");
    EXPECT_FLOAT_EQ(SettingsStore(file()).get_float("SolveSpeed"), 3.0e38f);
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    write(R"({"Shared": 1, "Gone": "x"})");
    SettingsStore a(file()), b(file());
    EXPECT_TRUE(a.set_string("FromA", "a"));
    EXPECT_TRUE(a.delete_key("Gone"));
    // Saving b's own copy as it stands would erase FromA and bring back Gone. The save has to
    // start from the file's present content and apply only b's change.
    EXPECT_TRUE(b.set_int("FromB", 2));  // b loaded before a's saves
    EXPECT_TRUE(b.set_int("Shared", 3));
    EXPECT_EQ(b.get_string("FromA"), "a") << "a save takes in what the file holds";
    const SettingsStore reread(file());
    EXPECT_EQ(reread.get_string("FromA"), "a");
    EXPECT_EQ(reread.get_int("FromB"), 2);
    EXPECT_EQ(reread.get_int("Shared"), 3);
    EXPECT_FALSE(reread.has_key("Gone"));
}

TEST_F(SettingsStoreTest, ProcessesSavingAtOnceLoseNoKey) {
    // Gives 60 distinct keys. Reading, merging and writing must happen as one step across
    // processes, or two children could start from the same content and the later save would drop
    // the other's key.
    constexpr int kProcesses = 4, kKeys = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit so that it never returns into the test, where TearDown
        // would delete the folder its siblings are still using.
        if (child == 0) {
            SettingsStore s(file());
            bool ok = true;
            for (int k = 0; k < kKeys; ++k)
                ok = s.set_int("p" + std::to_string(p) + "k" + std::to_string(k), k) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal fails here too, since it has no exit status to read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const SettingsStore s(file());
    // The default -1 differs from every stored k, so a lost key cannot pass for the value 0.
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(s.get_int("p" + std::to_string(p) + "k" + std::to_string(k), -1), k)
                << p << " " << k;
}

TEST_F(SettingsStoreTest, DefaultFileLivesInTheDataFolder) {
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    ::unsetenv("CUBEWISE_DATA");
    EXPECT_EQ(SettingsStore::default_file(), dir_ / "cubewise" / "settings.json");
}

}  // namespace
}  // namespace platform
