/*
 * Splits tagged text into runs that share one color, size and style. One pass collects literal
 * characters in a pending buffer and keeps a separate stack of open values for each attribute; the
 * top of each stack styles the next run. A tag that is malformed or unknown is not an error: it
 * stays in the output as ordinary text.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#ifdef __EMSCRIPTEN__
#include <locale>
#include <sstream>
#endif

namespace platform {
namespace {

constexpr std::size_t kMaxTagLength = 64;
constexpr std::size_t kMaxDepth = 32;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> parse_size(std::string_view v) {
    v = unquote(v);
    if (!v.empty() && v.back() == '%') return std::nullopt;  // relative sizes are not used
    float f = 0;
#ifdef __EMSCRIPTEN__
    // Its standard library has no from_chars for floating point; the same digits only.
    if (v.empty() || v.find_first_not_of("0123456789.eE-") != std::string_view::npos)
        return std::nullopt;
    std::istringstream in{std::string(v)};
    // The classic locale fixes the decimal point as '.', whatever the global locale is.
    in.imbue(std::locale::classic());
    in >> f;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !(f > 0) || f > 1000)
        return std::nullopt;
#else
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value must be a number, so "12px" fails, and writing !(f > 0) also rejects NaN,
    // which from_chars accepts.
    if (ec != std::errc() || end != v.data() + v.size() || !(f > 0) || f > 1000)
        return std::nullopt;
#endif
    return f;
}

}  // namespace

std::optional<glm::vec4> parse_color(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view h = value.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        for (char c : h)
            if (hex_digit(c) < 0) return std::nullopt;
        glm::vec4 c(1);
        // Short forms use one digit per channel: #f80 gives 1, 8/15 and 0, the same as #ff8800,
        // since 8/15 equals 136/255. Alpha stays 1 unless a fourth channel is given.
        if (h.size() <= 4) {
            for (std::size_t i = 0; i < h.size(); ++i)
                c[static_cast<int>(i)] = hex_digit(h[i]) / 15.0f;
        } else {
            for (std::size_t i = 0; i < h.size() / 2; ++i)
                c[static_cast<int>(i)] =
                    (hex_digit(h[2 * i]) * 16 + hex_digit(h[2 * i + 1])) / 255.0f;
        }
        return c;
    }
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    // Color names match in any letter case.
    const std::string n = lower(value);
    for (const Named& named : names)
        if (n == named.name) return named.color;
    return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<std::optional<glm::vec4>> colors;
    std::vector<std::optional<float>> sizes;
    std::vector<std::string> styles;
    std::string pending;
    // An empty stack yields no value, which leaves that attribute unset in the run.
    auto current = [&] {
        TextRun r;
        r.color = colors.empty() ? std::nullopt : colors.back();
        r.size = sizes.empty() ? std::nullopt : sizes.back();
        r.style = styles.empty() ? std::string() : styles.back();
        return r;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = current();
        r.text = std::move(pending);
        pending.clear();
        // Neighbours with equal attributes are merged, so a rejected tag does not split the text:
        // "a<b>c" comes out as one run.
        if (!runs.empty() && runs.back().color == r.color && runs.back().size == r.size &&
            runs.back().style == r.style)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    // Applies one tag body ("color=#fff", "/size"); false when it is not understood.
    auto apply = [&](std::string_view body) {
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        const auto eq = body.find('=');
        const std::string name = lower(body.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
        if (closing) {
            if (eq != std::string_view::npos) return false;
            // Each closing tag pops only its own stack, so tags may overlap: in
            // "<color=red><size=20>a</color>b" the b keeps size 20. A closing tag with nothing
            // open is rejected.
            if (name == "color" && !colors.empty()) return colors.pop_back(), true;
            if (name == "size" && !sizes.empty()) return sizes.pop_back(), true;
            if (name == "style" && !styles.empty()) return styles.pop_back(), true;
            return false;
        }
        if (eq == std::string_view::npos) return false;
        // The limit counts open tags of all three kinds together.
        if (colors.size() + sizes.size() + styles.size() >= kMaxDepth) return false;
        if (name == "color") {
            auto c = parse_color(value);
            if (!c) return false;
            colors.push_back(c);
            return true;
        }
        if (name == "size") {
            auto s = parse_size(value);
            if (!s) return false;
            sizes.push_back(s);
            return true;
        }
        if (name == "style") {
            const std::string_view v = unquote(value);
            if (v.empty()) return false;
            styles.emplace_back(v);
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i - 1 <= kMaxTagLength) {
                const std::string_view body = text.substr(i + 1, close - i - 1);
                // Pending text must be flushed before apply() changes the stacks, or it would take
                // the new attributes.
                flush();
                if (apply(body)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only the '<' is taken as text and scanning resumes just behind it,
        // so in "1 < <color=red>2" the real tag is still found.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

// Rejected tags remain in the result, so it matches the characters that the runs hold.
std::string plain_text(std::string_view text) {
    std::string out;
    for (const TextRun& r : parse_rich_text(text)) out += r.text;
    return out;
}

}  // namespace platform
