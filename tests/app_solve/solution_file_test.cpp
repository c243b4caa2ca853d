/*
 * Checks the text of a saved solution, the naming of its file and the choice of folder. Each test
 * gets a scratch directory named after itself, which SetUp only clears and does not create, so
 * saving has to make the folders. Time is fixed at one moment in UTC, because both the date line
 * and the file name are formatted from it.
 */
#include "app/solve/solution_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class SolutionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // tzset makes the C library take up the changed TZ.
        tzset();
        dir = fs::temp_directory_path() /
              ("cubewise_solution_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
    const std::time_t when = 1767434400;  // 2026-01-03 10:00:00 UTC
};

TEST_F(SolutionFile, HoldsTheMovesTheCubeAndTheDate) {
    EXPECT_EQ(app::SolutionFileText({"R", "U2", "F'"}, "UUUURRRR", 2, when),
              "Cubewise solution\n"
              "Date: 2026-01-03 10:00\n"
              "Cube (2x2x2): UUUURRRR\n"
              "Moves (3): R U2 F'\n");
    // Without moves or a cube string the labels stay, each with its trailing space.
    EXPECT_EQ(app::SolutionFileText({}, "", 3, when),
              "Cubewise solution\nDate: 2026-01-03 10:00\nCube (3x3x3): \nMoves (0): \n");
}

TEST_F(SolutionFile, EachSaveGetsAFileOfItsOwn) {
    const fs::path first = app::SaveSolutionFile(dir / "new folder", "one\n", when);
    // Same folder and same second, so the plain name is taken and the second file gets "-2".
    const fs::path second = app::SaveSolutionFile(dir / "new folder", "two\n", when);
    EXPECT_EQ(first.filename(), "cubewise-solution-20260103-100000.txt");
    EXPECT_EQ(second.filename(), "cubewise-solution-20260103-100000-2.txt");
    EXPECT_EQ(Read(first), "one\n");
    EXPECT_EQ(Read(second), "two\n");
    // A folder that cannot be made: the error names the file.
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, leaving a regular file where a
    // folder would be needed.
    std::ofstream(dir / "plain").put('x');
    try {
        app::SaveSolutionFile(dir / "plain" / "sub", "three\n", when);
        FAIL() << "saved under a regular file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cubewise-solution-"), std::string::npos) << e.what();
    }
}

TEST_F(SolutionFile, GoesToTheDocumentsFolder) {
    const char* home = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer from getenv.
    const std::string savedHome = home ? home : "";
    fs::create_directories(dir / "Documents");
    setenv("XDG_DOCUMENTS_DIR", (dir / "Mine").c_str(), 1);
    // "Mine" does not exist, yet the variable wins.
    EXPECT_EQ(app::SolutionFolder(), dir / "Mine");
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(app::SolutionFolder(), dir / "Documents");
    fs::remove(dir / "Documents");
    EXPECT_EQ(app::SolutionFolder(), dir);
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
