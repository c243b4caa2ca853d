#pragma once
// Glyphs for the widget texts from the browser: advances and ink boxes from a 2D canvas's
// measureText, bitmaps drawn with fillText (so the browser's fonts, CJK included, are used)
// and copied into one 8-bit atlas texture. When the atlas fills up it starts over.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/font_metrics.h"
#include "platform/web/glyph_packing.h"
#include "platform/web/web_gl.h"

namespace platform::web {

struct Glyph {
    float u0, v0, u1, v1;  // atlas coordinates
    int width, height;     // pixels
    int bearing_x, bearing_y;
    float advance;  // pixels
};

class CanvasFontAtlas final : public FontMetrics {
  public:
    static constexpr int kAtlasSize = 2048;
    CanvasFontAtlas();
    ~CanvasFontAtlas() override;
    CanvasFontAtlas(const CanvasFontAtlas&) = delete;
    CanvasFontAtlas& operator=(const CanvasFontAtlas&) = delete;

    // False when the browser gives no 2D canvas (texts are then not drawn).
    bool ok() const { return ok_; }
    // The glyph of a code point at a pixel size, or null when nothing can be drawn. The
    // pointer is valid until the atlas starts over.
    const Glyph* glyph(char32_t codepoint, int pixels);
    GLuint texture() const { return texture_; }
    int generation() const override { return generation_; }
    // Makes the atlas texture again in a new WebGL context (the old one's objects are gone)
    // and starts over.
    void recreate_texture();

    bool available() const override { return ok(); }
    std::optional<float> advance(char32_t codepoint, int pixels) override {
        const Glyph* g = glyph(codepoint, pixels);
        return g ? std::optional<float>(g->advance) : std::nullopt;
    }

  private:
    void reset();
    void create_texture();
    bool ok_ = false;
    GLuint texture_ = 0;
    AtlasPacker packer_{kAtlasSize};
    std::map<std::pair<std::uint32_t, int>, Glyph> cache_;
    std::vector<unsigned char> scratch_;
    int generation_ = 0;
};

}  // namespace platform::web
