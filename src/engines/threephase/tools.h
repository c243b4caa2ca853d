#pragma once
// Preparation of the 4x4x4 tables: both table files in the data folder's "data" folder are
// read when they are sound and built and written otherwise. One preparation runs at a time
// in the process; a later request joins the running one, and a solve waits for it.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engines/threephase/progress.h"

namespace ThreePhase {

class LittleEndianReader;
class LittleEndianWriter;

// Wait object of the routine that watches a worker.
struct WaitForDone {
    std::atomic<bool> isDone{false};
    std::atomic<bool> success{false};
    std::string error;  // written before isDone is set

    bool keepWaiting() const { return !isDone.load(); }
    // Sets the outcome and wakes every waiter.
    void finish(bool ok, const std::string& why);
    // Blocks until finish has run.
    void wait();

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
};

// A routine the caller resumes once per frame; resume() returns false once it has ended.
class TableRoutine {
  public:
    explicit TableRoutine(std::function<void()> action) : action_(std::move(action)) {}
    bool resume();
    bool ended() const { return ended_; }
    // Valid once ended: whether the tables were prepared (and the action ran).
    bool succeeded() const { return succeeded_; }

  private:
    std::function<void()> action_;
    std::shared_ptr<WaitForDone> wait_;
    bool started_ = false;
    bool ended_ = false;
    bool succeeded_ = false;
};

class Tools {
  public:
    // Both tables have been prepared in this process.
    static std::atomic<bool> initTableOK;

    // <data>/data/twophase.data and <data>/data/threephase.data.
    static std::filesystem::path twoPhasePath();
    static std::filesystem::path threePhasePath();

    // The preparation on a worker thread, watched by the returned routine; action runs on
    // the resuming thread after a successful preparation.
    static TableRoutine initTableAsync(std::function<void()> action = {});
    // The preparation on the calling thread; throws TableError on failure.
    static void initTableSync();
    // Reads the file when it exists and is sound; builds and writes it otherwise.
    static void initTable(const std::filesystem::path& path, bool enableThreePhase);
    static void readTable(const std::filesystem::path& path, bool enableThreePhase);
    static void writeTable(const std::filesystem::path& path, bool enableThreePhase);
    // Creates the folder; with del an existing one is first removed with its content.
    static void CreateDirectory(const std::filesystem::path& path, bool del);

    // The 4x4x4 part of the tables from and to the table file.
    static void initFrom(LittleEndianReader& reader);
    static void saveTo(LittleEndianWriter& writer);

    // Worker threads started in this process (one per preparation that had to run).
    static int workersStarted();

    // Progress of the running or last preparation.
    static PreparationStatus status() { return Progress::status(); }

    // The whole preparation, under the process-wide lock; used by both entry points.
    static void prepare();
};

}  // namespace ThreePhase
