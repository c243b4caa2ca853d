#pragma once
// The app's small system services: the system settings page, the in-app review flow, the
// share sheet and the web pages.
#include <string>

#include "app/launcher/routine_starter.h"
#include "app/launcher/web_pages.h"
#include "platform/runtime.h"

namespace app {

class SystemServices {
  public:
    static constexpr const char* kShareText = "Help solve rubiks cube  with  Cubewise App. ";

    SystemServices(platform::Runtime& runtime, RoutineStarter start)
        : runtime_(runtime), start_(std::move(start)) {}

    void OpenAppSettings();
    // A review flow the platform does not offer is no error: it is noted on the "Review" tag
    // and the store page opens only when `forceUrl` is set.
    void StartReview(bool forceUrl, const std::string& from);
    void StartShare();
    void OpenReviewUrl() { OpenWebPage(WebPage::Store); }
    void StartReviewShop() { OpenWebPage(WebPage::StoreReview); }
    void OpenWebPage(WebPage page);

    bool isFocus = true;

  private:
    platform::Runtime& runtime_;
    RoutineStarter start_;
    platform::RoutineHandle reviewRoutine_, shareRoutine_;
    unsigned reviewFlow_ = 0;  // number of the latest review flow; older answers are dropped
};

}  // namespace app
