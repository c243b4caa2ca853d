#pragma once
// The 4x4x4 tables for the tests: prepared once in a folder shared by every test process of
// the build (read back after the first), so each test pays only for reading them.
#include <filesystem>

namespace threephase_test {

// Makes the tables ready (idempotent) and returns the shared data folder.
std::filesystem::path ensureTables();

// A fresh empty folder for tests that exercise the table files themselves; removed with
// the object.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace threephase_test
