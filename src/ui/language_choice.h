#pragma once
// The language chosen in the menu, kept in the settings store: one of the languages of the
// localisation table by its own name, or the system's. A --lang option or page address wins
// over the stored choice for its run.
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace ui {

struct LanguageOption {
    const char* code;  // a locale name for set_language_override; "" for the system's
    const char* name;  // in the language itself ("" for the system's: a table text)
};

// The choices in menu order: the system's first.
const std::vector<LanguageOption>& LanguageOptions();

inline constexpr const char* kLanguageKey = "Language";

// The stored choice's index in LanguageOptions (0, the system's, when none or unknown).
int StoredLanguage(const platform::SettingsStore& settings);
// Stores the choice and makes it the language of the texts.
void ChooseLanguage(platform::SettingsStore& settings, int option);
// At start-up without a --lang: the stored choice becomes the language of the texts.
void ApplyStoredLanguage(const platform::SettingsStore& settings);

}  // namespace ui
