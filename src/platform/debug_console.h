#pragma once
// The in-app debug console: while it exists it keeps the latest log lines (and still passes
// every line on to the previous sink); the window backend may draw them.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "platform/component.h"

namespace platform {

class DebugConsole : public Component {
  public:
    static constexpr std::size_t kMaxLines = 200;
    bool visible = false;

    DebugConsole();
    ~DebugConsole() override;
    std::vector<std::string> lines() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    base::LogSink previous_;
};

}  // namespace platform
