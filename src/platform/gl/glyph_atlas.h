#pragma once
// What the renderer asks of a backend's glyphs: bitmaps of code points at pixel sizes, packed
// into one 8-bit texture. Each backend rasterises its own way (FreeType, the browser's canvas
// text); when its atlas fills up it starts over and counts a new generation.
#include <optional>

#include "platform/font_metrics.h"
#include "platform/gl/gl_api.h"

namespace platform::gl {

struct Glyph {
    float u0, v0, u1, v1;  // atlas coordinates
    int width, height;     // pixels
    int bearing_x, bearing_y;
    float advance;  // pixels
};

class GlyphAtlas : public FontMetrics {
  public:
    // False when no font can be had (texts are then not drawn).
    virtual bool ok() const = 0;
    // The glyph of a code point at a pixel size, or null when nothing can be drawn. The
    // pointer is valid until the atlas starts over (generation() changes).
    virtual const Glyph* glyph(char32_t codepoint, int pixels) = 0;
    virtual GLuint texture() const = 0;

    // FontMetrics: advances from the rasterised glyphs.
    bool available() const override { return ok(); }
    std::optional<float> advance(char32_t codepoint, int pixels) override {
        const Glyph* g = glyph(codepoint, pixels);
        return g ? std::optional<float>(g->advance) : std::nullopt;
    }
};

}  // namespace platform::gl
