/*
 * Checks how a page's query string becomes name and value pairs, then typed options, and which
 * language tag a system language gets. Options that an empty query leaves at their defaults are
 * checked beside accepted values. A refused value must raise std::invalid_argument with the
 * parameter's name in its text.
 */
#include "web/page_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace web {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(ParseQuery, SplitsAndDecodes) {
    // The pairs are compared as a vector, so their order counts too. In "R%20U%27+F2" both %20 and
    // + become spaces and %27 an apostrophe; "a=b=c" splits at its first equals sign only, and
    // empty pieces between ampersands yield no pair.
    struct Case {
        std::string query;
        Pairs pairs;
    };
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?a=1&b=two", {{"a", "1"}, {"b", "two"}}},
        {"a=1", {{"a", "1"}}},
        {"?scramble=R%20U%27+F2", {{"scramble", "R U' F2"}}},
        {"?flag&x=", {{"flag", ""}, {"x", ""}}},
        {"?&&a=1&&", {{"a", "1"}}},
        {"?a=b=c", {{"a", "b=c"}}},
        {"?bad=%zz%4", {{"bad", "%zz%4"}}},  // malformed escapes stay as written
        {"?%61=%41", {{"a", "A"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseQuery(c.query), c.pairs) << c.query;
}

TEST(ParsePageOptions, ReadsTheAppsParameters) {
    const PageOptions o = ParsePageOptions(
        "?camera=demo&size=4&scramble=R+U+F%27&seed=4000000000&autopilot=1&lang=zh_TW&other=x");
    EXPECT_EQ(o.camera, PageCamera::Demo);
    EXPECT_EQ(o.size, 4);
    EXPECT_EQ(o.scramble, "R U F'");
    EXPECT_EQ(o.seed, 4000000000u);  // beyond a 32-bit long
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.lang, "zh_TW");
    // An unknown parameter such as other=x is passed over without an exception.
    EXPECT_TRUE(o.screen.empty());

    const PageOptions plain = ParsePageOptions("");
    EXPECT_EQ(plain.camera, PageCamera::Live);
    EXPECT_EQ(plain.size, 3);
    EXPECT_FALSE(plain.autopilot);

    EXPECT_EQ(ParsePageOptions("?camera=photos").camera, PageCamera::Photos);
    EXPECT_EQ(ParsePageOptions("?camera=none&screen=help").screen, "help");
    EXPECT_FALSE(ParsePageOptions("?autopilot=0").autopilot);
    // The bare name arrives with an empty value, which counts as on.
    EXPECT_TRUE(ParsePageOptions("?autopilot").autopilot);
    EXPECT_FALSE(plain.fixedClock.has_value());
    EXPECT_EQ(ParsePageOptions("?clock=fixed").fixedClock, true);
    // An empty optional is not equal to false, so this also proves that the clock was set.
    EXPECT_EQ(ParsePageOptions("?clock=real").fixedClock, false);
}

TEST(ParsePageOptions, RefusesBadValuesNamingTheParameter) {
    const char* bad[][2] = {
        {"?camera=webcam", "camera"},
        {"?size=5", "size"},
        {"?size=1", "size"},
        {"?size=3x", "size"},
        {"?size=", "size"},
        {"?seed=-1", "seed"},
        {"?seed=99999999999", "seed"},
        {"?autopilot=maybe", "autopilot"},
        {"?autopilot=1&screen=scan", "screen"},
        {"?clock=slow", "clock"},
    };
    // The failure added after an accepted query does not throw, so the remaining queries still
    // run.
    for (const auto& [query, name] : bad) {
        try {
            ParsePageOptions(query);
            ADD_FAILURE() << query << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(PageLanguageTag, EveryAppLanguageHasItsTagAndTheRestAreEnglish) {
    using L = platform::SystemLanguage;
    // Both L::Chinese and L::ChineseSimplified give zh-Hans; L::Other falls back to en.
    const std::pair<L, const char*> cases[] = {
        {L::English, "en"},
        {L::German, "de"},
        {L::French, "fr"},
        {L::Italian, "it"},
        {L::Spanish, "es"},
        {L::Portuguese, "pt"},
        {L::Japanese, "ja"},
        {L::Korean, "ko"},
        {L::Chinese, "zh-Hans"},
        {L::ChineseSimplified, "zh-Hans"},
        {L::ChineseTraditional, "zh-Hant"},
        {L::Other, "en"},
    };
    for (const auto& [language, tag] : cases)
        EXPECT_EQ(PageLanguageTag(language), tag) << static_cast<int>(language);
}

}  // namespace
}  // namespace web
