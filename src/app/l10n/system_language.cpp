/*
 * Turns a locale name into a SystemLanguage and picks the matching column of a text row. The
 * environment lookup feeds LanguageFromLocale, whose result SelectText maps to a column. Whatever
 * is not recognised becomes Other, which ends in the English text, so there is no failure to
 * handle.
 */
#include "app/l10n/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace cfg {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

SystemLanguage ChineseVariant(const std::string& rest) {
    // rest: what follows "zh", e.g. "_tw.utf-8", "_hant_hk", "-cn", "".
    for (const char* traditional : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"})
        if (rest.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    for (const char* simplified : {"hans", "_cn", "-cn", "_sg", "-sg"})
        if (rest.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    const std::string name = Lower(locale);
    // Cuts at the first separator: "de_DE.UTF-8" gives "de", and "zh_Hant_HK" gives "zh" with
    // "_hant_hk" as the rest. Without a separator end is npos, and substr keeps the whole name.
    const size_t end = name.find_first_of("_-.@");
    const std::string lang = name.substr(0, end);
    if (lang == "zh") return ChineseVariant(end == std::string::npos ? "" : name.substr(end));
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"es", SystemLanguage::Spanish},
    };
    for (const Entry& e : kLanguages)
        if (lang == e.code) return e.language;
    return SystemLanguage::Other;
}

SystemLanguage LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset. The first filled one decides even if its language is
        // unknown: LC_ALL=C with LANG=de_DE gives Other, not German.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Other;
}

const std::string& SelectText(const Language& row, SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return row.ZhCN;
        case SystemLanguage::ChineseTraditional:
            return row.ZhTW;
        case SystemLanguage::French:
            return row.Fr;
        case SystemLanguage::German:
            return row.De;
        case SystemLanguage::Italian:
            return row.It;
        case SystemLanguage::Japanese:
            return row.Ja;
        case SystemLanguage::Portuguese:
            return row.Pt;
        case SystemLanguage::Spanish:
            return row.Es;
        default:
            return row.En;
    }
}

}  // namespace cfg
