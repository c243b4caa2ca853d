/*
 * Checks how locale names map to languages, first through the parser alone and then through the
 * process environment and a manual override.
 */
#include "platform/device.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Device, ParsesLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage want;
    };
    // Encoding and modifier suffixes don't matter. Chinese depends on its script or region, and a
    // bare zh stays generic. C and POSIX count as English, while unknown or unreadable names give
    // Other.
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"fr", SystemLanguage::French},
        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ja_JP", SystemLanguage::Japanese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"es_ES@euro", SystemLanguage::Spanish},
        {"it_IT", SystemLanguage::Italian},
        {"en_GB", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"nl_NL", SystemLanguage::Other},
        {"", SystemLanguage::Other},
        {"_", SystemLanguage::Other},
        {"\xff\xfe", SystemLanguage::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_language(c.locale), c.want) << c.locale;
}

TEST(Device, EnvironmentOrderAndOverride) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // LC_ALL wins over LANG.
    EXPECT_EQ(system_language(), SystemLanguage::Japanese);
    ::unsetenv("LC_ALL");
    // LC_MESSAGES is set but empty, so it is passed over and LANG decides.
    EXPECT_EQ(system_language(), SystemLanguage::French);
    set_language_override("es");
    EXPECT_EQ(system_language(), SystemLanguage::Spanish);
    // An empty override hands the choice back to the environment.
    set_language_override("");
    EXPECT_EQ(system_language(), SystemLanguage::French);
    ::unsetenv("LANG");
    ::unsetenv("LC_MESSAGES");
    // With no variable set the answer is English, although parsing an empty name gives Other.
    EXPECT_EQ(system_language(), SystemLanguage::English);
}

}  // namespace
}  // namespace platform
