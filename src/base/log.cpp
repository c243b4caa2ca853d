/*
 * Sends each line at or above a threshold to one replaceable function, which runs while a
 * process-wide mutex is held. Its calls therefore never overlap, but it must not log or swap the
 * sink itself, as that would lock the same mutex twice. A capture puts the earlier sink back when
 * it ends, so nested captures must end in reverse order.
 */
#include "base/log.h"

#include <atomic>
#include <cstdio>

namespace base {
namespace {

// Built on first use, so logging also works from the initializers of other static objects.
std::mutex& sink_mutex() {
    static std::mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s = [](LogLevel level, const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", to_string(level), text.c_str());
    };
    return s;
}

// Atomic, so that log() can drop a line without taking the mutex.
std::atomic<int> threshold{static_cast<int>(LogLevel::Info)};

}  // namespace

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

LogSink set_log_sink(LogSink s) {
    std::lock_guard lock(sink_mutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void set_log_threshold(LogLevel level) {
    threshold = static_cast<int>(level);
}

void log(LogLevel level, const std::string& text) {
    if (static_cast<int>(level) < threshold) return;
    std::lock_guard lock(sink_mutex());
    if (sink()) sink()(level, text);
}

void log(LogLevel level, std::string_view tag, const std::string& text) {
    // Tested here as well, so that a dropped line does not build the tagged string.
    if (static_cast<int>(level) < threshold) return;
    log(level, "[" + std::string(tag) + "] " + text);
}

LogCapture::LogCapture() {
    previous_ = set_log_sink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // Waits for a line in progress, so no call reaches this object once its members are gone.
    set_log_sink(std::move(previous_));
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace base
