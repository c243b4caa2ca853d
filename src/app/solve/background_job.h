#pragma once
// One piece of work on a worker thread that the frame polls: its progress text, whether it
// ended, a cancel request, and its failure. Destroying the job cancels it and waits for it.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace app {

class BackgroundJob {
  public:
    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs `work` on a new thread (after the last run ended). An exception it throws becomes
    // the job's failure.
    void Start(std::function<void(BackgroundJob&)> work);
    bool Running() const { return started_ && !done_; }
    bool Done() const { return done_; }
    // Waits for the thread; the failure's message, or "".
    std::string Join();

    // For the work: whether it should stop, and the progress to show.
    std::atomic<bool>& cancel() { return cancel_; }
    void SetProgress(std::string text);
    std::string Progress() const;

  private:
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    bool started_ = false;
    mutable std::mutex mutex_;
    std::string progress_, failure_;
};

}  // namespace app
