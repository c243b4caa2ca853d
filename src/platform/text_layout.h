#pragma once
// Lays out rich-text runs in lines: breaks at newlines, wraps to fit a width at the last place
// a line may break (after a space, between Chinese or Japanese characters, never leaving
// closing punctuation at a line's start), aligns each line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rich_text.h"
#include "platform/widgets.h"

namespace platform {

// Code points of UTF-8 text; each malformed byte becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // x from the block's left, y of the baseline from the block's top (down)
    float size;
    glm::vec4 color;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0};
    bool split_word = false;  // a word longer than the width was broken inside
};

// Text hard-wrapped for a fixed width, for wrapping anew: the lines of each paragraph joined
// by spaces; blank lines (paragraph breaks) kept, as single blank lines, and the ends trimmed.
std::string unwrap_paragraphs(std::string_view text);

// `advance(codepoint, size)` gives a glyph's advance in the same units as `max_width`.
TextBlock layout_text(const std::vector<TextRun>& runs, float default_size,
                      const glm::vec4& default_color, float max_width, TextAlign align,
                      const std::function<float(char32_t, float)>& advance);

// layout_text, at a smaller size (down to kSmallestFit of it) when a word would otherwise be
// broken inside because it is wider than the width: a label's words stay whole.
inline constexpr float kSmallestFit = 0.6f;
TextBlock layout_text_fitted(const std::vector<TextRun>& runs, float default_size,
                             const glm::vec4& default_color, float max_width, TextAlign align,
                             const std::function<float(char32_t, float)>& advance);

}  // namespace platform
