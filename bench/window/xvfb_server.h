#pragma once
// A private X server for the window benchmark, started only when no DISPLAY is set.
#include <string>

#include <sys/types.h>

namespace window_bench {

class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Uses DISPLAY when set, else starts Xvfb and sets DISPLAY to it. Returns the error,
    // empty once a display is there.
    std::string ensure_display();
    bool started() const { return pid_ > 0; }

  private:
    pid_t pid_ = 0;
};

}  // namespace window_bench
