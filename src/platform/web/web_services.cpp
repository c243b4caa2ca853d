#include "platform/web/web_services.h"

#include <emscripten.h>

#include "base/log.h"
#include "platform/web/web_camera.h"

namespace platform::web {
namespace {

EM_JS(int, cw_open_url, (const char* url), {
    try {
        // With noopener the browser returns no window, so only an exception tells of failure.
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});

// Returns 1 as soon as the share is requested. Its outcome arrives later through the promise, so a
// cancelled or refused share is only logged and does not trigger the fallback in share_text.
EM_JS(int, cw_share, (const char* title, const char* text), {
    if (!navigator.share) return 0;
    navigator.share({title : UTF8ToString(title), text : UTF8ToString(text)}).catch(function(e) {
        console.info('share: ' + e);
    });
    return 1;
});

EM_JS(void, cw_vibrate, (), {
    if (navigator.vibrate) navigator.vibrate(30);
});

}  // namespace

bool WebServices::open_url(const std::string& url) {
    if (!is_safe_url(url)) {
        base::log_error("services: refusing to open " + url);
        return false;
    }
    if (!cw_open_url(url.c_str())) {
        base::log_error("services: the browser did not open " + url);
        return false;
    }
    return true;
}

bool WebServices::share_text(const std::string& title, const std::string& text) {
    if (cw_share(title.c_str(), text.c_str())) return true;
    return Services::share_text(title, text);
}

// The browser has no page to open for its site settings: the page shows how to reach them.
EM_JS(void, cw_show_camera_settings, (), {
    if (typeof Module['cwCameraProblem'] == 'function') Module['cwCameraProblem']('refused');
});

void WebServices::open_app_settings() {
    base::log_info("services: the camera permission is in the browser's site settings");
    cw_show_camera_settings();
}

// With no active camera there is nothing to refuse, so the answer is true.
bool WebServices::camera_permission_granted() const {
    const BrowserCamera* camera = BrowserCamera::active();
    return !camera || camera->permission_granted();
}

void WebServices::vibrate() {
    cw_vibrate();
}

}  // namespace platform::web
