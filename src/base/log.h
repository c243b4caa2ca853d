#pragma once
// The log: one process-wide sink for the diagnostic lines of every layer, optionally tagged
// with the subsystem that wrote them. Lines go to standard error by default; tests install a
// capturing sink.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Debug, Info, Warning, Error };

const char* to_string(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink; returns the previous one. An empty sink drops every line.
LogSink set_log_sink(LogSink sink);

// Lines below this level are dropped before reaching the sink (default Info).
void set_log_threshold(LogLevel level);

void log(LogLevel level, const std::string& text);
inline void log_info(const std::string& text) {
    log(LogLevel::Info, text);
}
inline void log_warning(const std::string& text) {
    log(LogLevel::Warning, text);
}
inline void log_error(const std::string& text) {
    log(LogLevel::Error, text);
}

// A line of one subsystem, written as "[tag] text".
void log(LogLevel level, std::string_view tag, const std::string& text);

// Captures every line while alive and restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(const std::string& text) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogSink previous_;
};

}  // namespace base
