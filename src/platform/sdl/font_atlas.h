#pragma once
// Glyphs for the widget texts: fonts found with fontconfig (a CJK face that also covers the
// Latin, Cyrillic and Greek scripts, then plain sans faces as fallbacks), rendered with
// FreeType into one 8-bit atlas texture. When the atlas fills up it starts over.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gl/glyph_atlas.h"

namespace platform::sdl {

using gl::Glyph;

class FontAtlas final : public gl::GlyphAtlas {
  public:
    static constexpr int kAtlasSize = 2048;
    FontAtlas();
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // False when no font could be loaded.
    bool ok() const override { return !faces_.empty(); }
    const std::vector<std::string>& font_files() const { return files_; }
    // The replacement glyph stands for a code point no font has.
    const Glyph* glyph(char32_t codepoint, int pixels) override;
    float line_height(int pixels) const { return pixels * 1.25f; }
    float ascender(int pixels) const { return pixels * 0.95f; }
    GLuint texture() const override { return texture_; }
    // Counts the times the atlas filled up and started over.
    int generation() const override { return generation_; }

  private:
    void reset();
    void* library_ = nullptr;
    std::vector<void*> faces_;
    std::vector<std::string> files_;
    GLuint texture_ = 0;
    std::map<std::tuple<int, std::uint32_t, int>, Glyph> cache_;
    int pen_x_ = 0, pen_y_ = 0, row_height_ = 0;
    int generation_ = 0;
};

}  // namespace platform::sdl
