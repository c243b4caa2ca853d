#pragma once
// A private X server for the window tests and benchmarks.
#include <string>

#include <sys/types.h>

namespace test_support {

class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb on a free display and points DISPLAY at it. Returns the error, empty once it
    // runs.
    std::string start();
    // Uses DISPLAY when set, else start().
    std::string ensure_display();
    bool started() const { return pid_ > 0; }
    // Ends the server this object started, if any.
    void stop();

  private:
    pid_t pid_ = 0;
};

}  // namespace test_support
