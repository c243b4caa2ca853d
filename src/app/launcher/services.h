#pragma once
// The system services the app asks for, as desktop stand-ins: web pages open in the browser
// (built-in addresses only), share copies to the clipboard, the in-app review is unavailable,
// vibration does nothing, the app-settings page is a hint about camera access.
#include <functional>
#include <string>
#include <vector>

namespace app {

// The only web pages the app opens; their addresses are built in.
enum class WebPage { Store, StoreReview, Contact, Privacy, Terms };
const char* WebAddress(WebPage page);

// Outcome of a step of the in-app review flow.
enum class ReviewError { None = 0, Unavailable = 1 };
const char* ToString(ReviewError error);

class Services {
  public:
    virtual ~Services() = default;
    virtual void OpenWebPage(WebPage page) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void Vibrate() = 0;
    virtual ReviewError RequestReviewFlow() = 0;
    virtual ReviewError LaunchReviewFlow() = 0;
};

// True for an "http://" or "https://" address with a host and no control characters or
// spaces.
bool IsWebAddress(const std::string& url);

// Starts `xdg-open url` (argument list, no shell) without waiting for it. Refuses anything
// IsWebAddress rejects; false when refused or the program could not be started.
bool LaunchBrowser(const std::string& url);

// The desktop services. The clipboard goes through `clipboard` when set (the window
// backend's), else the text is kept in lastClipboard; notices go to the log and `notice`.
class DesktopServices : public Services {
  public:
    void OpenWebPage(WebPage page) override;
    void CopyToClipboard(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    void Vibrate() override {}
    ReviewError RequestReviewFlow() override { return ReviewError::Unavailable; }
    ReviewError LaunchReviewFlow() override { return ReviewError::Unavailable; }

    std::function<void(const std::string&)> clipboard;
    std::function<void(const std::string&)> notice;
    std::string lastClipboard;
};

// Records every request instead of acting on it (headless runs, tests).
class RecordingServices : public Services {
  public:
    void OpenWebPage(WebPage page) override { opened.push_back(page); }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    void Vibrate() override { ++vibrations; }
    ReviewError RequestReviewFlow() override { return requestResult; }
    ReviewError LaunchReviewFlow() override { return launchResult; }

    std::vector<WebPage> opened;
    std::string clipboard;
    std::vector<std::string> notices;
    int vibrations = 0;
    ReviewError requestResult = ReviewError::Unavailable;
    ReviewError launchResult = ReviewError::Unavailable;
};

}  // namespace app
