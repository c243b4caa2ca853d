/*
 * Feeds the JSON parser broken, cut and very deep texts, and checks that its messages stay short,
 * printable and free of the input's bytes. The description helper is held to the same limits,
 * since both produce text meant for messages.
 */
#include "base/json_parse.h"

#include <gtest/gtest.h>

namespace {

// Arrays inside each other: depth 2 gives "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// Objects inside each other around a number: depth 2 gives {"a":{"a":1}}. The number itself
// doesn't count as a level, so this parses at exactly the limit.
std::string objects(int depth) {
    std::string s;
    for (int i = 0; i < depth; i++) s += "{\"a\":";
    return s + "1" + std::string(static_cast<size_t>(depth), '}');
}

TEST(JsonParse, HostileTextsGiveShortMessagesWithoutTheirBytes) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // part of the message; empty: parses
    };
    // The deep rows step from the limit to one past it and then far beyond, where unbounded
    // recursion could exhaust the stack. The overflow row is 1 followed by 400 zeros, more than a
    // double can hold.
    const Case cases[] = {
        {"flat object", R"({"a": 1, "b": [1, 2, {"c": "d"}]})", ""},
        {"at the limit", nested(base::kMaxJsonDepth), ""},
        {"objects at the limit", objects(base::kMaxJsonDepth), ""},
        {"one past the limit", nested(base::kMaxJsonDepth + 1), "nested deeper than 100"},
        {"100000 deep", nested(100000), "nested deeper than 100"},
        {"objects past the limit", objects(5000), "nested deeper"},
        {"invalid bytes", "{\"a\": \"\xff\xfe\x01\"}", "not valid JSON (at byte"},
        {"garbage", "\x01\x02\x03hello", "not valid JSON (at byte"},
        {"cut", R"({"a": [1, 2)", "not valid JSON"},
        {"trailing text", R"({} {})", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"number overflow", "1" + std::string(400, '0'), "not valid JSON"},
    };
    for (const Case& c : cases) {
        const base::JsonParse r = base::parse_json(c.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(r.ok()) << c.what << ": " << r.error;
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        EXPECT_LT(r.error.size(), 60u) << c.what;
        // Control bytes and bytes from 0x7f up must not reach the message, even when the text is
        // made of them.
        for (char ch : r.error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.what << ": " << r.error;
        // A failed parse leaves no partial value behind.
        EXPECT_TRUE(r.value.is_null()) << c.what;
    }
}

TEST(JsonParse, DescriptionsAreBounded) {
    // 90 levels are within the limit, so this parses. The description counts only the outermost
    // array's single element and doesn't go down into it.
    const nlohmann::json deep = base::parse_json(nested(90)).value;
    EXPECT_EQ(base::describe_json(deep), "an array of 1 values");
    EXPECT_EQ(base::describe_json(nlohmann::json::object({{"a", 1}, {"b", 2}})),
              "an object of 2 keys");
    const std::string s = base::describe_json(std::string(10000, 'x'));
    EXPECT_LE(s.size(), 43u);
    EXPECT_EQ(base::describe_json(nlohmann::json(std::string("caf\xc3\xa9"))), "\"caf\\u00e9\"");
    EXPECT_EQ(base::describe_json(true), "true");
}

}  // namespace
