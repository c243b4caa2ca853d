#pragma once
// The solve the scan and manual screens ask for. A 4x4x4 solve while its tables are still
// being prepared waits for them behind the transition screen, which shows the progress, and
// then runs. With "Optimal (slow)" a 3x3x3 is searched off the frame under a note over the
// asking screen (ui/optimal_note.h): it asks before building the optimal tables, shows the
// build's and the search's progress, and cancels back to the cube. Every other solve runs
// at once.
#include <functional>
#include <string>

#include "app/launcher/screen_host.h"
#include "platform/input_events.h"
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

// The waiting routine belongs to `owner` (the asking screen). `cancelled` runs when the user
// stops an optimal solve before it ends (no answer then).
void RequestSolve(const SolveAsker& asker, platform::Node& owner, app::SolveOrigin origin,
                  std::function<void(bool)> action, std::function<void()> cancelled = {});

// The note of an optimal solve over `root` takes the keys while shown: Esc cancels, Enter
// answers its first button. False when no note shows.
bool OptimalNoteTakesKey(platform::Node& root, const platform::KeyEvent& key);

// The note shown while waiting: "Preparing the 4x4x4 tables: <phase> <percent>%", in the
// language of `texts` (English without them).
std::string TableWaitNote(const app::TextSource* texts, const std::string& phase, int percent);

}  // namespace ui
