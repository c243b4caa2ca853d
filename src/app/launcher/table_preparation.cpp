/*
 * Lets routines on the main thread share the result of one worker. A request starts or joins a
 * run, then polls at each resume. The worker publishes prepared_, error_ and running_ under one
 * lock, so whoever sees running_ false also sees the matching result.
 */
#include "app/launcher/table_preparation.h"

#include <exception>
#include <memory>

namespace app {

TablePreparation::TablePreparation(Work work) : work_(std::move(work)) {}

TablePreparation::~TablePreparation() {
    if (worker_.joinable()) worker_.join();
}

bool TablePreparation::prepared() const {
    std::lock_guard lock(mutex_);
    return prepared_;
}

bool TablePreparation::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::string TablePreparation::lastError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool TablePreparation::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
    return prepared_;
}

void TablePreparation::StartLocked() {
    // Needs mutex_ held and running_ false. The join cannot deadlock, because Run does not take
    // the mutex again after clearing running_.
    if (worker_.joinable()) worker_.join();  // the previous run has ended: running_ is false
    running_ = true;
    ++run_;
    worker_ = std::thread([this] { Run(); });
}

void TablePreparation::Run() {
    bool ok = false;
    std::string error;
    try {
        if (!work_) throw std::runtime_error("no table preparation is built in");
        work_();
        ok = true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    {
        std::lock_guard lock(mutex_);
        prepared_ = ok;
        // A failure whose what() is empty still gets a text, so an empty error_ means no failure.
        error_ = ok ? std::string() : (error.empty() ? "unknown failure" : error);
        running_ = false;
    }
    idle_.notify_all();
}

platform::RoutineStep TablePreparation::Request(Done done) {
    // Which run this request follows, fixed at its first resume.
    auto waitingFor = std::make_shared<unsigned>(0);
    return [this, done = std::move(done), waitingFor](float) {
        std::unique_lock lock(mutex_);
        // Zero means not joined yet: StartLocked raises run_ before it is stored, so the first run
        // gives 1.
        if (*waitingFor == 0) {
            if (prepared_ && !running_) {
                lock.unlock();
                if (done) done(true, {});
                return platform::Step::Done;
            }
            if (!running_) StartLocked();
            *waitingFor = run_;
            return platform::Step::Continue;
        }
        if (running_) return platform::Step::Continue;
        const bool ok = prepared_;
        const std::string error = error_;
        // Unlocked first because std::mutex is not recursive: a callback that calls prepared()
        // would otherwise block itself.
        lock.unlock();
        if (done) done(ok, error);
        return platform::Step::Done;
    };
}

}  // namespace app
