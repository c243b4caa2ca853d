/*
 * Turns styled runs of UTF-8 text into positioned glyphs. layout_text decodes the runs, splits
 * them at newlines into lines of measured items, wraps those to the width, and then places each
 * line from the top down. layout_text_fitted repeats that at smaller sizes while the result
 * reports a split word. unwrap_paragraphs stands apart: it prepares hard-wrapped text so that it
 * can be wrapped again. The functions keep no state between calls.
 */
#include "platform/text_layout.h"

#include <algorithm>
#include <cstddef>

#include "platform/text_layout_breaks.h"

namespace platform {

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so 3 bytes. Zero
        // marks a byte that cannot start a sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // Checked before the loop reads on, so a sequence cut off by the end of the text is never
        // read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc >> 6) == 2;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong; surrogates and values above 0x10FFFF are rejected too.
        static const char32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Moves on by one byte only, so valid text after a broken lead byte survives: E4 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string unwrap_paragraphs(std::string_view text) {
    std::string out;
    bool blank_before = false;  // a paragraph break is pending
    std::size_t start = 0;
    // An empty last line is visited too; start then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty()) {
            // Blank lines before any text are ignored, and several in a row leave a single break:
            // "a\n b\n\n\nc" becomes "a b\n\nc". A trailing one adds nothing, as breaks are
            // written only ahead of a next line.
            blank_before = !out.empty();
        } else {
            if (!out.empty()) out += blank_before ? "\n\n" : " ";
            out += line;
            blank_before = false;
        }
        start = end + 1;
    }
    return out;
}

TextBlock layout_text(const std::vector<TextRun>& runs, float default_size,
                      const glm::vec4& default_color, float max_width, TextAlign align,
                      const std::function<float(char32_t, float)>& advance) {
    struct Item {
        char32_t cp;
        float size;
        glm::vec4 color;
        float width;
    };
    // Starts with one line, so empty text still yields a block one line high.
    std::vector<std::vector<Item>> lines(1);
    for (const TextRun& r : runs) {
        const float size = r.size.value_or(default_size);
        const glm::vec4 color = r.color.value_or(default_color);
        for (char32_t cp : decode_utf8(r.text)) {
            if (cp == '\n') {
                lines.emplace_back();
                continue;
            }
            if (cp == '\r') continue;
            // The width is kept with the glyph, so wrapping and alignment need no further calls to
            // advance.
            lines.back().push_back({cp, size, color, advance(cp, size)});
        }
    }
    // Wrap each line to the width.
    bool split_word = false;
    std::vector<std::vector<Item>> wrapped;
    for (auto& line : lines) {
        std::vector<Item> cur;
        float w = 0;
        for (const Item& it : line) {
            // A space never starts a wrap and may overhang the edge. A glyph wider than the width
            // still gets placed, because an empty line is not broken. A max_width of zero or less
            // turns wrapping off.
            if (max_width > 0 && w + it.width > max_width && !cur.empty() && it.cp != ' ') {
                // Break at the last place the line may break (see text_layout_breaks.h), or
                // here when there is none; a space at the break is dropped.
                size_t cut = 0;
                // Searches backwards, first between the line's last glyph and the new one. With
                // glyphs 10 wide and a width of 50, "ab cdef" overflows at "e"; the cut falls
                // after the space, leaving "ab" and carrying "cd" over.
                for (size_t k = cur.size(); k >= 1 && cut == 0; --k)
                    if (may_break_between(cur[k - 1].cp, k < cur.size() ? cur[k].cp : it.cp))
                        cut = k;
                if (cut == 0) {
                    cut = cur.size();
                    split_word = true;
                }
                std::vector<Item> rest(cur.begin() + static_cast<std::ptrdiff_t>(cut), cur.end());
                cur.resize(cut);
                // The cut is at least 1, so the line has a last glyph to look at.
                if (cur.back().cp == ' ') cur.pop_back();
                wrapped.push_back(std::move(cur));
                cur = std::move(rest);
                w = 0;
                for (const Item& x : cur) w += x.width;
            }
            cur.push_back(it);
            w += it.width;
        }
        wrapped.push_back(std::move(cur));
    }
    TextBlock block;
    block.split_word = split_word;
    float y = 0;
    for (const auto& line : wrapped) {
        // Starting from the default size keeps empty lines, and lines of only smaller runs, at
        // normal height.
        float line_size = default_size;
        float width = 0;
        for (const Item& it : line) {
            line_size = std::max(line_size, it.size);
            width += it.width;
        }
        // The baseline and the line step are fixed shares of the largest size: at size 20 the
        // baseline lies 19 below the line's top and the next line starts 25 below it.
        const float ascent = line_size * 0.95f;
        float x = 0;
        if (max_width > 0 && align == TextAlign::Center) x = (max_width - width) * 0.5f;
        if (max_width > 0 && align == TextAlign::Right) x = max_width - width;
        for (const Item& it : line) {
            block.glyphs.push_back({it.cp, {x, y + ascent}, it.size, it.color});
            x += it.width;
        }
        block.size.x = std::max(block.size.x, width);
        y += line_size * 1.25f;
    }
    block.size.y = y;
    return block;
}

TextBlock layout_text_fitted(const std::vector<TextRun>& runs, float default_size,
                             const glm::vec4& default_color, float max_width, TextAlign align,
                             const std::function<float(char32_t, float)>& advance) {
    TextBlock block = layout_text(runs, default_size, default_color, max_width, align, advance);
    // Tries 0.9, 0.8, 0.7 and 0.6 at most. The small tolerance keeps the 0.6 step when repeated
    // subtraction lands just under it.
    for (float shrink = 0.9f; block.split_word && shrink >= kSmallestFit - 1e-4f; shrink -= 0.1f) {
        // Copied from the original runs each time, so the factors do not multiply up. Runs without
        // a size of their own shrink through default_size.
        std::vector<TextRun> smaller = runs;
        for (TextRun& r : smaller)
            if (r.size) *r.size *= shrink;
        block =
            layout_text(smaller, default_size * shrink, default_color, max_width, align, advance);
    }
    // If a word is still too wide at the smallest size, that layout is returned with split_word
    // set.
    return block;
}

}  // namespace platform
