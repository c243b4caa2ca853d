/*
 * Passes requests on to the platform services and logs two kinds of them as usage events. Review
 * and share each keep one routine handle, stopped before a new start. A review goes through two
 * answers in turn, each compared with the flow counter, so a replaced flow changes nothing.
 */
#include "app/launcher/system_services.h"

#include "app/launcher/usage.h"
#include "base/log.h"

namespace app {

void SystemServices::OpenAppSettings() {
    ReportUsage("open_app_settings");
    runtime_.services().open_app_settings();
}

void SystemServices::StartReview(bool forceUrl, const std::string& from) {
    reviewRoutine_.stop();
    // The routine ends as soon as it has made the request, so stopping it does not reach the
    // answers. The number does: a second call while flow 1 waits makes reviewFlow_ 2, and flow 1's
    // answer is dropped.
    const unsigned flow = ++reviewFlow_;
    auto unavailable = [this, forceUrl](const char* step, int code) {
        base::log(
            base::LogLevel::Info, "Review",
            "in-app review not available (" + std::string(step) + ":" + std::to_string(code) + ")");
        if (forceUrl) OpenReviewUrl();
    };
    reviewRoutine_ = start_([this, flow, from, unavailable](float) {
        runtime_.services().request_review_flow([this, flow, from, unavailable](int code) {
            if (flow != reviewFlow_) return;  // replaced by a newer flow
            if (code != 0) return unavailable("RequestReviewFlow", code);
            runtime_.services().launch_review_flow([this, flow, from, unavailable](int code2) {
                if (flow != reviewFlow_) return;
                if (code2 != 0) return unavailable("LaunchReviewFlow", code2);
                platform::SettingsStore& settings = runtime_.settings();
                settings.set_int("ReviewNum", settings.get_int("ReviewNum") + 1);
                ReportUsage("review_done", from);
            });
        });
        return platform::Step::Done;
    });
}

void SystemServices::StartShare() {
    shareRoutine_.stop();
    const std::string text = std::string(kShareText) + WebAddress(WebPage::Store);
    runtime_.services().share_text("share to: ", text);
    shareRoutine_ = start_(platform::wait_until([this] { return isFocus; }, -1, {}));
}

void SystemServices::OpenWebPage(WebPage page) {
    runtime_.services().open_url(WebAddress(page));
}

}  // namespace app
