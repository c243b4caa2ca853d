/*
 * Turns the page's query into PageOptions: the text is split into pairs, decoded, and each known
 * name is checked and stored. Unknown names are ignored, and a later duplicate replaces an earlier
 * one. A value outside an option's fixed choices or range throws std::invalid_argument. The
 * mapping from system language to page tag stands apart from this.
 */
#include "web/page_options.h"

#include <stdexcept>

namespace web {
namespace {

// Returns -1 for a character that is no hex digit, which lets Decode test with >= 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A malformed escape stays as written, as browsers leave it.
std::string Decode(const std::string& text) {
    // Works on bytes, so a UTF-8 character written as several escapes comes out as its bytes in
    // order.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. The index then skips both digits, and the
            // loop steps past the last one.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

long long Number(const std::string& name, const std::string& value, long long low, long long high) {
    size_t used = 0;
    long long n = 0;
    try {
        // Text without digits and numbers too large both throw; used = 0 then makes the check
        // below refuse them. "12abc" stops at used = 2 and is refused too.
        n = std::stoll(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The empty test is needed because 0 characters used would equal a size of 0, and n = 0 would
    // pass as a seed.
    if (value.empty() || used != value.size() || n < low || n > high)
        throw std::invalid_argument(name + ": expected a whole number from " + std::to_string(low) +
                                    " to " + std::to_string(high) + ", not \"" + value + "\"");
    return n;
}

bool Flag(const std::string& name, const std::string& value) {
    // An empty value counts as true, so a bare "?autopilot" switches the flag on.
    if (value.empty() || value == "1" || value == "true" || value == "yes") return true;
    if (value == "0" || value == "false" || value == "no") return false;
    throw std::invalid_argument(name + ": expected 1 or 0, not \"" + value + "\"");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseQuery(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its value.
        // Empty parts, as in "a=1&&b=2", are dropped.
        const std::string part = query.substr(start, end - start);
        if (!part.empty()) {
            // Only the first equals sign separates: "a=b=c" has the value "b=c".
            const size_t eq = part.find('=');
            if (eq == std::string::npos)
                out.emplace_back(Decode(part), "");
            else
                out.emplace_back(Decode(part.substr(0, eq)), Decode(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

PageOptions ParsePageOptions(const std::string& query) {
    PageOptions o;
    for (const auto& [name, value] : ParseQuery(query)) {
        if (name == "camera") {
            if (value == "live")
                o.camera = PageCamera::Live;
            else if (value == "demo")
                o.camera = PageCamera::Demo;
            else if (value == "photos")
                o.camera = PageCamera::Photos;
            else if (value == "none")
                o.camera = PageCamera::None;
            else
                throw std::invalid_argument("camera: expected live, demo, photos or none, not \"" +
                                            value + "\"");
        } else if (name == "size") {
            o.size = static_cast<int>(Number(name, value, 2, 4));
        } else if (name == "scramble") {
            o.scramble = value;
        } else if (name == "seed") {
            // The upper limit is the largest 32-bit unsigned number, so the cast keeps the value.
            o.seed = static_cast<unsigned>(Number(name, value, 0, 4294967295LL));
        } else if (name == "autopilot") {
            o.autopilot = Flag(name, value);
        } else if (name == "lang") {
            o.lang = value;
        } else if (name == "screen") {
            o.screen = value;
        } else if (name == "clock") {
            if (value != "real" && value != "fixed")
                throw std::invalid_argument("clock: expected real or fixed, not \"" + value + "\"");
            o.fixedClock = value == "fixed";
        }
    }
    // Checked after the loop, so the order of the two options in the query does not matter.
    if (o.autopilot && !o.screen.empty())
        throw std::invalid_argument("screen and autopilot exclude each other");
    return o;
}

std::string PageLanguageTag(platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    switch (language) {
        // Chinese without a stated script is given the simplified tag.
        case L::Chinese:
        case L::ChineseSimplified:
            return "zh-Hans";
        case L::ChineseTraditional:
            return "zh-Hant";
        case L::French:
            return "fr";
        case L::German:
            return "de";
        case L::Italian:
            return "it";
        case L::Japanese:
            return "ja";
        case L::Korean:
            return "ko";
        case L::Portuguese:
            return "pt";
        case L::Spanish:
            return "es";
        case L::English:
        case L::Other:
            break;
    }
    return "en";
}

}  // namespace web
