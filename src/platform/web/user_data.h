#pragma once
// The browser's user data: the data folder (settings, 4x4x4 table files) lives on IndexedDB.
// user_data.pre.js mounts it at the default data folder of the browser build before main()
// runs, loads what was stored, and writes changes back shortly after each file is closed
// after writing, renamed or removed (and when the page is hidden). Without IndexedDB (a
// private window, a refused quota) the folder works for the page's lifetime only.
// The log goes to the browser console.
#include <string>

namespace platform::web {

// The folder the data lives in (what base::data_dir() gives in the browser).
inline constexpr const char* kUserDataDir = "/home/web_user/.local/share/cubewise";

// True when the folder is stored in IndexedDB.
bool user_data_persistent();
// Writes pending changes to IndexedDB now (asynchronously).
void sync_user_data();

// Sends base::log lines to the browser console (console.debug/info/warn/error by level).
void log_to_console();

}  // namespace platform::web
