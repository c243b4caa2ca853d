/*
 * Runs one function on its own thread and shares its state with the polling side: atomics carry
 * the flags, and the mutex guards the two strings.
 */
#include "app/solve/background_job.h"

#include <exception>

namespace app {

BackgroundJob::~BackgroundJob() {
    // Cancelling is a request: the join still lasts until the work reads the flag and returns.
    cancel_ = true;
    Join();
}

void BackgroundJob::Start(std::function<void(BackgroundJob&)> work) {
    // The old thread must end before the flags are reset, or it could mark the new run as done;
    // assigning over a joinable thread would also terminate the program.
    Join();
    cancel_ = false;
    done_ = false;
    started_ = true;
    {
        std::lock_guard lock(mutex_);
        progress_.clear();
        failure_.clear();
    }
    thread_ = std::thread([this, work = std::move(work)] {
        try {
            work(*this);
        } catch (const std::exception& e) {
            std::lock_guard lock(mutex_);
            failure_ = e.what();
        }
        // Set after the failure is stored, so whoever sees Done finds the message ready.
        done_ = true;
    });
}

std::string BackgroundJob::Join() {
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return failure_;
}

void BackgroundJob::SetProgress(std::string text) {
    std::lock_guard lock(mutex_);
    progress_ = std::move(text);
}

std::string BackgroundJob::Progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

}  // namespace app
