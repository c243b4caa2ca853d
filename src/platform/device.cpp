/*
 * Works out the user's language from a locale string. system_language() takes the override if one
 * is set, otherwise the first non-empty environment variable of three, and passes it to
 * parse_language(); with none of them it answers English. The override is shared state, so its
 * reads and writes hold the mutex.
 */
#include "platform/device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {
namespace {

std::mutex mutex;
std::optional<std::string> override_locale;

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters, because std::tolower is undefined for negative char
    // values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

SystemLanguage parse_language(std::string_view locale) {
    std::string s = lower(locale.substr(0, std::min<std::size_t>(locale.size(), 64)));
    // Drop the encoding and modifier ("de_de.utf-8@euro").
    if (auto cut = s.find_first_of(".@"); cut != std::string::npos) s.resize(cut);
    if (s.empty()) return SystemLanguage::Other;
    // Tested after the encoding is cut off, so "C.UTF-8" also gives English.
    if (s == "c" || s == "posix") return SystemLanguage::English;
    // Splits at the first separator only: "zh-Hant-HK" becomes lang "zh" and rest "hant-hk".
    const auto sep = s.find_first_of("_-");
    const std::string lang = s.substr(0, sep);
    const std::string rest = sep == std::string::npos ? std::string() : s.substr(sep + 1);
    if (lang == "en") return SystemLanguage::English;
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        // The script is searched for anywhere in the rest, but a region must be all of it. So
        // "zh_TW" and "zh-Hant-HK" are traditional, while "zh-Hans-HK" and "zh_CN" are simplified.
        if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "es") return SystemLanguage::Spanish;
    return SystemLanguage::Other;
}

const char* to_string(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Other:
            return "Other";
    }
    return "Other";
}

SystemLanguage system_language() {
    {
        std::lock_guard lock(mutex);
        if (override_locale) return parse_language(*override_locale);
    }
    // Follows the POSIX precedence for message locales, with an empty variable counting as unset.
    // The first one set decides, even if its language is not recognised and gives Other.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return parse_language(v);
    }
    return SystemLanguage::English;
}

void set_language_override(std::string_view locale) {
    std::lock_guard lock(mutex);
    // An empty locale removes the override, and system_language() goes back to the environment.
    if (locale.empty())
        override_locale.reset();
    else
        override_locale = std::string(locale);
}

}  // namespace platform
