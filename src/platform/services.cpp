/*
 * Supplies default behaviour for system services, which a subclass may override. Opening a page
 * filters the address, starts a program and blocks until it exits, so the result can tell whether
 * the hand-over worked. Sharing and sounds go through callbacks that may be empty, and then do
 * without them.
 */
#include "platform/services.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>

#include "base/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace platform {

bool is_safe_url(const std::string& url) {
    if (url.size() > 2048 || url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    // Read as unsigned, the bytes of non-ASCII text, such as 0xC3, land above 0x7f and are refused
    // along with control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

bool Services::open_url(const std::string& url) {
    if (!is_safe_url(url)) {
        base::log_error("services: refusing to open address \"" + url.substr(0, 80) + "\"");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // No programs to start in a browser; the browser backend's services open pages.
    base::log_error("services: cannot open " + url + " here");
    return false;
#else
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                               nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno, so rc is what
    // strerror needs.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        base::log_error(std::string("services: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // xdg-open hands over to the browser and exits; reap it so no zombie is left.
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only then is it tried again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        base::log_error("services: xdg-open could not open " + url);
        return false;
    }
    return true;
#endif
}

bool Services::share_text(const std::string& title, const std::string& text) {
    if (clipboard && clipboard(text)) {
        base::log_info("services: " + title + "copied to the clipboard");
        return true;
    }
    base::log_info("services: sharing is not available here; the text was: " + text);
    return false;
}

void Services::open_app_settings() {
    base::log_info(
        "services: grant the camera to this program in your desktop's privacy settings, or "
        "check that the camera device exists and is readable");
}

// Answers before returning, so a caller must be ready for done to run inside this call.
void Services::request_review_flow(const std::function<void(int)>& done) {
    if (done) done(kReviewUnavailable);
}

void Services::launch_review_flow(const std::function<void(int)>& done) {
    if (done) done(kReviewUnavailable);
}

void Services::play_sound(Sound sound) {
    if (sound_player) sound_player(sound);
}

}  // namespace platform
