#include "app/launcher/standin_panels.h"

#include "app/launcher/screen_id.h"
#include "base/log.h"
#include "platform/node.h"

namespace app {

void StandInPanelMain::Note(const std::string& call) {
    ++calls[call];
    base::log(base::LogLevel::Info, "Panel", std::string(ScreenName(ScreenId::Main)) + "." + call);
}

void StandInPanelManual::OnRotateSucceed() {
    ++rotateSucceeded;
    base::log(base::LogLevel::Info, "Panel",
              std::string(ScreenName(ScreenId::Manual)) + ".OnRotateSucceed");
}

void StandInPanelLoading::Load(std::function<void()> onLoaded) {
    base::log(base::LogLevel::Info, "Panel", std::string(ScreenName(ScreenId::Loading)) + ".Load");
    onLoaded_ = std::move(onLoaded);
}

void StandInPanelLoading::update(const platform::FrameTime&) {
    if (!onLoaded_) return;
    // The callback is taken out and the member cleared before the call, so it runs once and a Load
    // made from inside it is kept.
    auto action = std::move(onLoaded_);
    onLoaded_ = nullptr;
    action();
    node().set_active(false);
}

}  // namespace app
