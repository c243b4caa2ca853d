#pragma once
// System services in the browser: web pages open in a new tab (only safe https addresses),
// sharing goes through the Web Share API where the browser has it and to the clipboard
// otherwise, vibration through navigator.vibrate; the app settings page is the browser's
// site settings, named in the log.
#include "platform/services.h"

namespace platform::web {

class WebServices final : public Services {
  public:
    bool open_url(const std::string& url) override;
    bool share_text(const std::string& title, const std::string& text) override;
    void open_app_settings() override;
    bool camera_permission_granted() const override;
    void vibrate() override;
    std::string platform_name() const override { return "web"; }
};

}  // namespace platform::web
