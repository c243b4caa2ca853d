// The program's own file: from the kernel's link, else from the path it was started by, and
// never the working folder in their place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/paths.h"

namespace {
namespace fs = std::filesystem;

// Every row passes a link, a start path and a start folder to `locate_executable` and compares the
// result with one real path, or with an empty path when nothing usable is found. The rows also fix
// the precedence: with a working link, the useless "/elsewhere/x" is not consulted.
TEST(LocateExecutable, TakesTheLinkElseTheStartPathElseNothing) {
    const fs::path tmp =
        fs::temp_directory_path() / ("cubewise-paths-" + std::to_string(::getpid()));
    fs::create_directories(tmp / "tree" / "bin");
    std::ofstream(tmp / "tree" / "bin" / "cubewise") << "program";
    fs::create_symlink(tmp / "tree" / "bin" / "cubewise", tmp / "exe-link");
    // The expected path is canonical because the temporary folder may itself lie behind a symlink,
    // and paths are compared by their text.
    const fs::path program = fs::canonical(tmp / "tree" / "bin" / "cubewise");
    // Nothing creates this path, so reading it as a link fails.
    const fs::path no_link = tmp / "no-such-link";
    struct Case {
        const char* what;
        fs::path link;
        const char* exec_name;
        fs::path start;
        fs::path want;
    };
    const Case cases[] = {
        {"the link wins", tmp / "exe-link", "/elsewhere/x", tmp, program},
        {"no link: absolute start path", no_link, program.c_str(), "/", program},
        {"no link: start path relative to the start folder", no_link, "tree/bin/cubewise", tmp,
         program},
        {"no link: bare name in the start folder", no_link, "cubewise", tmp / "tree" / "bin",
         program},
        {"no link, no start path", no_link, nullptr, tmp, {}},
        {"no link, relative start path, start folder unknown",
         no_link,
         "tree/bin/cubewise",
         {},
         {}},
        {"no link, start path names nothing", no_link, "tree/bin/missing", tmp, {}},
        {"no link, start path is a folder", no_link, "tree/bin", tmp, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::locate_executable(c.link, c.exec_name, c.start), c.want) << c.what;
    // The loop uses EXPECT, not ASSERT, so a failing row still reaches this removal.
    fs::remove_all(tmp);
}

}  // namespace
