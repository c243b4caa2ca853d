/*
 * Carries out the desktop side of the system services. A page request is mapped to a built-in
 * address, checked, and handed to a separate browser process; clipboard text and notices are
 * recorded or logged first and then passed to a handler if one is set.
 */
#include "app/launcher/services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "base/log.h"

extern char** environ;

namespace app {

const char* WebAddress(WebPage page) {
    switch (page) {
        case WebPage::Store:
            return "https://cubewise.example/store";
        case WebPage::StoreReview:
            return "https://cubewise.example/store/review";
        case WebPage::Contact:
            return "https://cubewise.example/contact";
        case WebPage::Privacy:
            return "https://cubewise.example/privacy";
        case WebPage::Terms:
            return "https://cubewise.example/terms";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "https://cubewise.example/";
}

const char* ToString(ReviewError error) {
    switch (error) {
        case ReviewError::None:
            return "None";
        case ReviewError::Unavailable:
            return "Unavailable";
    }
    return "Unknown";
}

bool IsWebAddress(const std::string& url) {
    std::string rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
    // Unsigned matters here: where char is signed, bytes from 0x80 up would be negative and fail
    // the 0x20 test as if they were control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool LaunchBrowser(const std::string& url) {
    if (!IsWebAddress(url)) {
        base::log_error("refused to open \"" + url + "\": not a web address");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument array takes mutable char pointers and must end in null, hence the local string
    // copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // Zero means only that the process was started, so a true result does not say that a page
    // opened.
    if (rc != 0) {
        base::log_error("cannot start xdg-open for " + url);
        return false;
    }
    // Reap the child without holding up the frame loop.
    std::thread([pid] {
        // The pid is captured by value because this thread can outlive the call; without the wait,
        // the finished child would stay a zombie while the app runs.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void DesktopServices::OpenWebPage(WebPage page) {
    LaunchBrowser(WebAddress(page));
}

void DesktopServices::CopyToClipboard(const std::string& text) {
    // Kept even when a clipboard handler is set, so the last text can be read back either way.
    lastClipboard = text;
    if (clipboard) clipboard(text);
}

void DesktopServices::ShowNotice(const std::string& text) {
    base::log_info("notice: " + text);
    if (notice) notice(text);
}

}  // namespace app
