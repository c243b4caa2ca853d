#pragma once
// The solve the scan and manual screens ask for. A 4x4x4 solve while its tables are still
// being prepared waits for them behind the transition screen, which shows the progress, and
// then runs; every other solve runs at once.
#include <functional>
#include <string>

#include "app/launcher/screen_host.h"
#include "platform/node.h"

namespace ui {

// What a solve request uses: face entry and the runtime; the screens (for the waiting note on
// the transition screen) and the texts when the asking screen has them.
struct SolveAsker {
    app::FaceEntry& faces;
    platform::Runtime& runtime;
    app::ScreenSwitch* screens = nullptr;
    const app::TextSource* texts = nullptr;
};

// The waiting routine belongs to `owner` (the asking screen).
void RequestSolve(const SolveAsker& asker, platform::Node& owner, app::SolveOrigin origin,
                  std::function<void(bool)> action);

// The note shown while waiting: "Preparing the 4x4x4 tables: <phase> <percent>%", in the
// language of `texts` (English without them).
std::string TableWaitNote(const app::TextSource* texts, const std::string& phase, int percent);

}  // namespace ui
