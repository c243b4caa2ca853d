#pragma once
// What the page's address asks of the browser build: ?camera=demo|photos|live|none&size=N
// &scramble=MOVES&seed=N&autopilot=1&lang=CODE&screen=NAME&clock=real|fixed. Pure parsing, no
// browser needed.
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace web {

enum class PageCamera { Live, Demo, Photos, None };

struct PageOptions {
    PageCamera camera = PageCamera::Live;
    int size = 3;
    std::string scramble;  // demo camera: empty for a random one
    unsigned seed = 1;
    bool autopilot = false;
    std::string lang;
    std::string screen;  // a name of ui::DestinationNames(), checked by the caller
    // App time: one frame per step (the same frames each run, as the desktop's headless
    // runs), or the browser's clock (a road takes the same seconds however slowly the frames
    // come). Empty: fixed with autopilot or screen, else real.
    std::optional<bool> fixedClock;
};

// The name=value pairs of a query ("?a=1&b=two", the "?" optional), percent-escapes and "+"
// decoded, in their order. A name without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> ParseQuery(const std::string& query);

// The language tag of the page (its <html lang>) for the app's language: "en", "de",
// "zh-Hans", "zh-Hant", ...; English for a language the app has no texts for.
std::string PageLanguageTag(platform::SystemLanguage language);

// The options of a query. Unknown names are ignored (the page may carry others); a bad value
// throws std::invalid_argument with a sentence naming the parameter.
PageOptions ParsePageOptions(const std::string& query);

}  // namespace web
