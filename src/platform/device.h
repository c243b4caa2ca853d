#pragma once
// Device information: the system language (from the locale environment or an override such
// as --lang) and the screen size.
#include <string>
#include <string_view>

namespace platform {

enum class SystemLanguage {
    English,
    Chinese,  // no script or region given
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Spanish,
    Other,
};

// Reads a locale name ("de_DE.UTF-8", "zh_TW", "zh-Hant", "pt", "C"). Unknown or malformed
// names give Other; "C" and "POSIX" give English.
SystemLanguage parse_language(std::string_view locale);
const char* to_string(SystemLanguage language);

// The language from LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not
// empty), unless an override was set.
SystemLanguage system_language();
// An override such as the --lang option; an empty text removes it.
void set_language_override(std::string_view locale);

}  // namespace platform
