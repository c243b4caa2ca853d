#pragma once
// Glyphs for the widget texts from the browser: advances and ink boxes from a 2D canvas's
// measureText, bitmaps drawn with fillText (so the browser's fonts, CJK included, are used)
// and copied into one 8-bit atlas texture. When the atlas fills up it starts over.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gl/glyph_atlas.h"
#include "platform/web/glyph_packing.h"

namespace platform::web {

using gl::Glyph;

class CanvasFontAtlas final : public gl::GlyphAtlas {
  public:
    static constexpr int kAtlasSize = 2048;
    CanvasFontAtlas();
    ~CanvasFontAtlas() override;
    CanvasFontAtlas(const CanvasFontAtlas&) = delete;
    CanvasFontAtlas& operator=(const CanvasFontAtlas&) = delete;

    // False when the browser gives no 2D canvas.
    bool ok() const override { return ok_; }
    const Glyph* glyph(char32_t codepoint, int pixels) override;
    GLuint texture() const override { return texture_; }
    int generation() const override { return generation_; }
    // Makes the atlas texture again in a new WebGL context (the old one's objects are gone)
    // and starts over.
    void recreate_texture();

  private:
    void reset();
    bool ok_ = false;
    GLuint texture_ = 0;
    AtlasPacker packer_{kAtlasSize};
    std::map<std::pair<std::uint32_t, int>, Glyph> cache_;
    std::vector<unsigned char> scratch_;
    int generation_ = 0;
};

}  // namespace platform::web
