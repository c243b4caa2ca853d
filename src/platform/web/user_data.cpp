/*
 * Connects C++ to the page's storage object, Module['cwUserData'], and to the browser console.
 * log_to_console installs a sink that picks the console call by level.
 */
#include "platform/web/user_data.h"

#include <emscripten.h>
#include <emscripten/console.h>

#include "base/log.h"

namespace platform::web {
namespace {

// A missing storage object counts as not persistent.
EM_JS(int, cw_user_data_persistent, (), {
    var s = Module['cwUserData'];
    return s && s.persistent ? 1 : 0;
});

// Does nothing when the object or its sync function is missing; no result comes back either way.
EM_JS(void, cw_user_data_sync, (), {
    var s = Module['cwUserData'];
    if (s && s.sync) s.sync();
});

EM_JS(void, cw_console_debug, (const char* utf8), { console.debug(UTF8ToString(utf8)); });
EM_JS(void, cw_console_info, (const char* utf8), { console.info(UTF8ToString(utf8)); });

}  // namespace

bool user_data_persistent() {
    return cw_user_data_persistent() != 0;
}

void sync_user_data() {
    cw_user_data_sync();
}

void log_to_console() {
    // The lambda captures nothing, so the sink depends on no object's lifetime.
    base::set_log_sink([](base::LogLevel level, const std::string& text) {
        switch (level) {
            case base::LogLevel::Debug:
                cw_console_debug(text.c_str());
                break;
            case base::LogLevel::Info:
                cw_console_info(text.c_str());
                break;
            case base::LogLevel::Warning:
                emscripten_console_warn(text.c_str());
                break;
            case base::LogLevel::Error:
                emscripten_console_error(text.c_str());
                break;
        }
    });
}

}  // namespace platform::web
