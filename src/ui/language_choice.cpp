/*
 * Translates between a menu index, a stored locale code and the language override of the running
 * program. The code is stored rather than the index, so reordering the named languages does not
 * change a user's choice.
 */
#include "ui/language_choice.h"

#include "platform/device.h"

namespace ui {

const std::vector<LanguageOption>& LanguageOptions() {
    // Index 0 must stay the system's entry: the functions below treat it as "nothing stored".
    static const std::vector<LanguageOption> options = {
        {"", ""},
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Fran\u00e7ais"},
        {"it", "Italiano"},
        {"es", "Espa\u00f1ol"},
        {"pt", "Portugu\u00eas"},
        {"zh_CN", "\u7b80\u4f53\u4e2d\u6587"},
        {"zh_TW", "\u7e41\u9ad4\u4e2d\u6587"},
        {"ja", "\u65e5\u672c\u8a9e"},
        {"ko", "\ud55c\uad6d\uc5b4"},
    };
    return options;
}

int StoredLanguage(const platform::SettingsStore& settings) {
    const std::string code = settings.get_string(kLanguageKey);
    const auto& options = LanguageOptions();
    // Starts at 1 so that the system's entry is never matched by its code; a code no longer in the
    // table also ends up as 0.
    for (size_t i = 1; i < options.size(); ++i)
        if (code == options[i].code) return static_cast<int>(i);
    return 0;
}

void ChooseLanguage(platform::SettingsStore& settings, int option) {
    const auto& options = LanguageOptions();
    // An index outside the table falls back to the system's language, which is stored by removing
    // the key.
    if (option < 0 || option >= static_cast<int>(options.size())) option = 0;
    const char* code = options[static_cast<size_t>(option)].code;
    if (option == 0)
        settings.delete_key(kLanguageKey);
    else
        settings.set_string(kLanguageKey, code);
    platform::set_language_override(code);
}

void ApplyStoredLanguage(const platform::SettingsStore& settings) {
    const int option = StoredLanguage(settings);
    // With no stored choice the override is left untouched.
    if (option > 0)
        platform::set_language_override(LanguageOptions()[static_cast<size_t>(option)].code);
}

}  // namespace ui
