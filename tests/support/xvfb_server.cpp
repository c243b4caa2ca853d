/*
 * Runs Xvfb as a child process and learns its display number through a pipe. A positive pid_ means
 * a child is owned; start() returns early on it and stop(), also called by the destructor, resets
 * it.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace test_support {

XvfbServer::~XvfbServer() {
    stop();
}

void XvfbServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaping the child waits for its exit and leaves no zombie.
        waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
}

std::string XvfbServer::ensure_display() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "";
    return start();
}

std::string XvfbServer::start() {
    if (pid_ > 0) return "";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe for Xvfb";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The write end stays open in the child under the same number, which -displayfd takes as text.
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1920x1200x24", "-nolisten",  "tcp",      nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // Without this the parent would hold a writer itself, and the read below would never see EOF
    // if Xvfb died.
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients; EOF means it died.
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (pid_ <= 0) return "Xvfb could not be started";
    if (number.empty()) {
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        return "Xvfb exited without a display";
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

}  // namespace test_support
