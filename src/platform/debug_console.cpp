/*
 * Installs itself as the log sink for its lifetime and keeps the newest lines in a bounded queue
 * guarded by a mutex.
 */
#include "platform/debug_console.h"

namespace platform {

DebugConsole::DebugConsole() {
    previous_ = base::set_log_sink([this](base::LogLevel level, const std::string& text) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::string(base::to_string(level)) + ": " + text);
            if (lines_.size() > kMaxLines) lines_.pop_front();
        }
        // Called after the lock is released, so a sink that calls lines() does not deadlock.
        if (previous_) previous_(level, text);
    });
}

DebugConsole::~DebugConsole() {
    base::set_log_sink(previous_);
}

std::vector<std::string> DebugConsole::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

}  // namespace platform
