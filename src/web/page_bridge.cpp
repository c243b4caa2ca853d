/*
 * Passes calls from C++ to the page's JavaScript and reads the page's query back. The wrappers in
 * web hand C strings to the EM_JS bodies, which decode them with UTF8ToString before returning, so
 * the c_str() pointers need to last just for the call.
 */
#include "web/page_bridge.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, cw_set_autopilot_result, (const char* text, int done), {
    var t = UTF8ToString(text);
    var e = document.getElementById('autopilot-result');
    if (e) {
        e.textContent = t;
        // The mark is only ever set here; a later call without done leaves it in place.
        if (done) e.dataset.done = '1';
    }
    console.log(t);
});

// An empty string is false in JavaScript and removes the attribute, while "0" is a non-empty
// string and is stored.
EM_JS(void, cw_set_body_data, (const char* key, const char* value), {
    var k = UTF8ToString(key), v = UTF8ToString(value);
    if (!document.body) return;
    if (v) document.body.dataset[k] = v; else delete document.body.dataset[k];
});

EM_JS(void, cw_set_page_language, (const char* tag), {
    document.documentElement.lang = UTF8ToString(tag);
});

// The hook is optional: a page that defines none is left alone.
EM_JS(void, cw_page_started, (), {
    if (typeof Module['cwStarted'] == 'function') Module['cwStarted']();
});

EM_JS(void, cw_page_failed, (const char* message), {
    var m = UTF8ToString(message);
    console.error(m);
    if (typeof Module['cwFailed'] == 'function') Module['cwFailed'](m);
});
EM_JS(void, cw_measure, (const char* name, double start), {
    if (typeof performance != 'undefined' && performance.measure)
        performance.measure(UTF8ToString(name), {start: start, end: performance.now()});
});
// clang-format on

}  // namespace

namespace web {

std::string PageQuery() {
    // Emscripten reuses the returned buffer, so it is copied into a std::string at once.
    const char* q =
        emscripten_run_script_string("typeof location != 'undefined' ? location.search : ''");
    return q ? q : "";
}

void SetAutopilotResult(const std::string& text, bool done) {
    cw_set_autopilot_result(text.c_str(), done ? 1 : 0);
}

void SetBodyData(const std::string& key, const std::string& value) {
    cw_set_body_data(key.c_str(), value.c_str());
}

void SetPageLanguage(const std::string& tag) {
    cw_set_page_language(tag.c_str());
}

void PageStarted() {
    cw_page_started();
}

double PageNow() {
    return emscripten_get_now();
}

void MeasureSince(const std::string& name, double start) {
    cw_measure(name.c_str(), start);
}

void PageFailed(const std::string& message) {
    cw_page_failed(message.c_str());
}

}  // namespace web
