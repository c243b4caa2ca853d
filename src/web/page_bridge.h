#pragma once
// What the web program tells its page (index.html) and reads from it. The page's own script
// shows the loading progress and the errors; these calls reach it through the global Module.
#include <string>

namespace web {

// The query of the page's address ("?camera=demo&..."), empty when it has none.
std::string PageQuery();

// Writes `text` into the element #autopilot-result (and to the console); with `done` marks
// it final (its data-done attribute).
void SetAutopilotResult(const std::string& text, bool done);

// Sets document.body.dataset[key] (data-KEY on <body>); an empty value removes it.
void SetBodyData(const std::string& key, const std::string& value);

// Sets the page's language (<html lang>), which screen readers and the page's own texts
// follow.
void SetPageLanguage(const std::string& tag);

// The program runs its first frame: the page hides its loading screen.
void PageStarted();

// The page's clock (performance.now(), ms).
double PageNow();
// Records the span from `start` (PageNow) to now as the page's user timing `name`, which
// the browser's performance tools show.
void MeasureSince(const std::string& name, double start);

// The program cannot go on: the page shows `message` in place of the app.
void PageFailed(const std::string& message);

}  // namespace web
