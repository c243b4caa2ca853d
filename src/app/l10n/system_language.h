#pragma once
// The device language and the column of a row it selects.
#include <string>
#include <string_view>

#include "app/l10n/language.h"

namespace cfg {

enum class SystemLanguage {
    Other,
    English,
    Chinese,  // no script given: shown as simplified
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Spanish,
};

// Parses a POSIX locale name ("de_DE.UTF-8", "zh_TW", "zh_Hant_HK", "C", ...).
SystemLanguage LanguageFromLocale(std::string_view locale);

// The locale of the environment: LC_ALL, else LC_MESSAGES, else LANG (first one set).
SystemLanguage LanguageFromEnvironment();

// The row's text for `language`; Korean and unknown languages read English.
const std::string& SelectText(const Language& row, SystemLanguage language);

}  // namespace cfg
