/*
 * Keeps one process-wide preparation status behind a mutex. Each function takes the lock once, and
 * status() hands out a copy, so a reader never holds a reference to data that is being changed.
 */
#include "engines/threephase/progress.h"

#include <algorithm>
#include <mutex>

namespace ThreePhase::Progress {
namespace {
std::mutex mutex;
PreparationStatus current;
}  // namespace

void phase(const std::string& name) {
    std::lock_guard lock(mutex);
    current.phase = name;
    current.percent = 0;
}

void percent(int value) {
    std::lock_guard lock(mutex);
    current.percent = std::clamp(value, 0, 100);
}

void update(const std::string& name, int value) {
    std::lock_guard lock(mutex);
    current.phase = name;
    current.percent = std::clamp(value, 0, 100);
}

// done and success keep the values of the previous run until finish() sets them.
void start() {
    std::lock_guard lock(mutex);
    current.running = true;
    current.phase.clear();
    current.percent = 0;
    current.error.clear();
}

// After a failure, phase and percent stay where the run stopped.
void finish(bool success, const std::string& error) {
    std::lock_guard lock(mutex);
    current.running = false;
    current.done = true;
    current.success = success;
    current.error = error;
    if (success) current.percent = 100;
}

PreparationStatus status() {
    std::lock_guard lock(mutex);
    return current;
}

}  // namespace ThreePhase::Progress
