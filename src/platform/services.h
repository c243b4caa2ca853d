#pragma once
// System services the app asks for: web pages, sharing, the app's system settings page, the
// in-app review, sounds and vibration. On the desktop a web page opens through xdg-open
// (an argument list, no shell) and only for https addresses of plain characters; sharing
// puts the text on the clipboard when a backend offers one; the review service is
// unavailable; the settings page is a hint in the log; vibration does nothing.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class Sound { Click, Error };

class Services {
  public:
    // Error code the review calls report when there is no review service.
    static constexpr int kReviewUnavailable = 1;

    virtual ~Services() = default;

    // False (with a log line) when the address is refused or the browser cannot start.
    virtual bool open_url(const std::string& url);
    // Offers the text for sharing; false when there is nowhere to put it.
    virtual bool share_text(const std::string& title, const std::string& text);
    virtual void open_app_settings();
    // The two steps of the review flow; each answers with an error code (0: success).
    virtual void request_review_flow(const std::function<void(int)>& done);
    virtual void launch_review_flow(const std::function<void(int)>& done);
    virtual bool camera_permission_granted() const { return true; }
    virtual int api_level() const { return 0; }
    virtual void vibrate() {}
    // The platform named in usage lines ("desktop", "web").
    virtual std::string platform_name() const { return "desktop"; }
    virtual void play_sound(Sound sound);

    // Set by a window backend.
    std::function<void(Sound)> sound_player;
    std::function<bool(const std::string&)> clipboard;
};

// Whether an address may be handed to the browser: "https://", at most 2048 characters,
// printable ASCII without spaces, quotes or backslashes.
bool is_safe_url(const std::string& url);

}  // namespace platform
