/*
 * Checks which lines reach the base log and how numbered placeholders are filled. A line has to
 * pass two gates: its tag must be set and switched on, and debug and warning lines also need
 * logging enabled, which errors do not. The tests collect what gets through with a LogCapture.
 */
#include "app/core/log_mgr.h"

#include <gtest/gtest.h>

#include "base/log.h"

namespace {

using app::ELogType;

// One row of the filter table. With tagSet false the tag is never registered, and tagOn is then
// ignored.
struct FilterCase {
    ELogType type;
    bool logEnabled;
    bool tagSet;
    bool tagOn;
    bool written;
};

TEST(LogMgr, WritesOnlyAllowedLines) {
    const FilterCase cases[] = {
        {ELogType::Debug, false, true, true, false},   {ELogType::Debug, true, true, true, true},
        {ELogType::Warning, false, true, true, false}, {ELogType::Warning, true, true, true, true},
        {ELogType::Error, false, true, true, true},    {ELogType::Error, true, false, false, false},
        {ELogType::Debug, true, true, false, false},   {ELogType::Error, true, true, false, false},
    };
    // The base log has a threshold of its own; at Debug it cannot hide a line that LogMgr lets
    // through.
    base::set_log_threshold(base::LogLevel::Debug);
    for (const FilterCase& c : cases) {
        base::LogCapture capture;
        app::LogMgr log;
        log.SetLogEnabled(c.logEnabled);
        if (c.tagSet) log.SetTag("Core", c.tagOn);
        log.Log(c.type, "Core", "x");
        log.Logf(c.type, "Core", "y{0}", 1);
        const auto lines = capture.lines();
        // Log and Logf go through the same filter, so a row yields two lines or none.
        ASSERT_EQ(lines.size(), c.written ? 2u : 0u)
            << "type " << static_cast<int>(c.type) << " enabled " << c.logEnabled << " tag "
            << c.tagSet << "/" << c.tagOn;
        if (c.written) {
            EXPECT_EQ(lines[0].text, "[Core] x");
            EXPECT_EQ(lines[1].text, "[Core] y1");
            // Indexed by the numeric value of ELogType, so the order here must follow that enum.
            const base::LogLevel level[] = {base::LogLevel::Debug, base::LogLevel::Warning,
                                            base::LogLevel::Error};
            EXPECT_EQ(lines[0].level, level[static_cast<int>(c.type)]);
        }
    }
}

TEST(LogMgr, DestroyForgetsTagsAndLogfFormatsNumberedValues) {
    base::set_log_threshold(base::LogLevel::Debug);
    base::LogCapture capture;
    app::LogMgr log;
    log.SetLogEnabled(true);
    log.SetTag("Core", true);
    log.Logf(ELogType::Debug, "Core", "Event: OnEventInitialized w:{0} h:{1}", 640, 480);
    log.Destroy();
    // An error ignores the enabled switch, so only the forgotten tag can hold this line back.
    log.Log(ELogType::Error, "Core", "gone");
    EXPECT_EQ(capture.texts(base::LogLevel::Debug),
              std::vector<std::string>{"[Core] Event: OnEventInitialized w:640 h:480"});
    EXPECT_TRUE(capture.texts(base::LogLevel::Error).empty());
}

TEST(FormatComposite, PlaceholdersAndEscapes) {
    const std::vector<std::string> objs{"a", "b"};
    struct Case {
        const char* format;
        // Doubled braces stand for one literal brace, so the second format keeps its first {0} as
        // text and fills only the other.
        const char* expected;
    } cases[] = {{"{1}{0}{1}", "bab"}, {"{{0}} {0}", "{0} a"}, {"plain", "plain"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(app::FormatComposite(c.format, objs), c.expected);
}

TEST(FormatComposite, MalformedFormatsAreErrors) {
    const std::vector<std::string> objs{"a"};
    // With one value only index 0 exists, so {1} is already out of range; the last entry does not
    // even fit a 32-bit int.
    for (const char* bad : {"{", "{0", "}", "{}", "{x}", "{1}", "{-1}", "{99999999999}"})
        EXPECT_THROW(app::FormatComposite(bad, objs), app::FormatError) << bad;
}

TEST(LogMgr, FormatIsNotEvaluatedForSuppressedLines) {
    app::LogMgr log;
    // No value matches {5}, yet nothing throws, because the untagged line is dropped before it is
    // formatted.
    EXPECT_NO_THROW(log.Logf(ELogType::Debug, "Core", "{5}", 1));
    log.SetTag("Core", true);
    EXPECT_THROW(log.Logf(ELogType::Error, "Core", "{5}", 1), app::FormatError);
}

}  // namespace
