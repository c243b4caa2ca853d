#pragma once
// Glyph metrics the text layout needs, given by the backend that renders the glyphs. The
// fixed metrics (every glyph half its size wide) serve headless runs and tests.
#include <optional>

namespace platform {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // False when no font can be had: texts are then left out of the draw list.
    virtual bool available() const = 0;
    // The advance in pixels of a code point at a pixel size; empty when nothing can draw it.
    virtual std::optional<float> advance(char32_t codepoint, int pixels) = 0;
    // Changes whenever earlier answers may have been invalidated (a glyph cache that
    // started over); a layout measured across a change is measured again.
    virtual int generation() const { return 0; }
};

class FixedFontMetrics final : public FontMetrics {
  public:
    bool available() const override { return true; }
    std::optional<float> advance(char32_t codepoint, int pixels) override;
};

}  // namespace platform
