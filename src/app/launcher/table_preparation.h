#pragma once
// Runs the 4x4x4 table preparation on one worker thread. The worker catches every failure and
// always ends with a done flag and a success flag; a request while it runs waits for the same
// run; a request after a success finishes at once; a request after a failure tries again.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/routines.h"

namespace app {

class TablePreparation {
  public:
    // Prepares (reads or builds and writes) the tables; reports failure by throwing.
    using Work = std::function<void()>;
    // Runs on the main thread when the run a request waited for has ended.
    using Done = std::function<void(bool ok, const std::string& error)>;

    explicit TablePreparation(Work work);
    ~TablePreparation();  // waits for a running worker
    TablePreparation(const TablePreparation&) = delete;
    TablePreparation& operator=(const TablePreparation&) = delete;

    // A routine step for the main thread: starts the worker unless the tables are prepared or
    // a run is going on, then resumes every frame until that run has ended and calls `done`.
    platform::RoutineStep Request(Done done);

    bool prepared() const;
    bool running() const;
    // The failure of the last run that failed (empty when none).
    std::string lastError() const;
    // Blocks until no run is going on (a solve that needs the tables); true when prepared.
    bool WaitUntilIdle();

  private:
    void StartLocked();
    void Run();

    Work work_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::thread worker_;
    bool running_ = false;
    bool prepared_ = false;
    unsigned run_ = 0;  // number of the latest run
    std::string error_;
};

}  // namespace app
