/*
 * Gives the tests a shared, prepared set of tables and throwaway folders. The first call of
 * ensureTables in a process creates the folder, takes a lock file in it and runs the preparation;
 * later calls only point the data directory back to it.
 */
#include "table_environment.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/paths.h"
#include "engines/threephase/tools.h"

namespace threephase_test {
namespace fs = std::filesystem;

namespace {

// Holds an exclusive lock on a file while alive, so one test process builds the tables and
// the others wait and then read them.
class FileLock {
  public:
    explicit FileLock(const fs::path& path) : fd_(::open(path.c_str(), O_CREAT | O_RDWR, 0644)) {
        if (fd_ < 0) throw std::runtime_error("cannot open " + path.string());
        ::flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

  private:
    int fd_;
};

}  // namespace

fs::path ensureTables() {
    static const fs::path folder = [] {
        const fs::path dir =
            (base::executable_dir() / ".." / "test-data" / "threephase").lexically_normal();
        fs::create_directories(dir);
        base::set_data_dir(dir);
        // The folder must exist before the lock file can be opened in it; the lock is released
        // when the lambda returns, after the tables are ready.
        FileLock lock(dir / "prepare.lock");
        ThreePhase::Tools::initTableSync();
        return dir;
    }();
    // Repeated on each call because tests move the data directory elsewhere in between.
    base::set_data_dir(folder);
    return folder;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "cubewise-threephase-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace threephase_test
