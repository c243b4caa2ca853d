#pragma once
// Glyphs for the widget texts: fonts found with fontconfig (a CJK face that also covers the
// Latin, Cyrillic and Greek scripts, then plain sans faces as fallbacks), rendered with
// FreeType into one 8-bit atlas texture. When the atlas fills up it starts over.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/font_metrics.h"
#include "platform/sdl/gl.h"

namespace platform::sdl {

struct Glyph {
    float u0, v0, u1, v1;  // atlas coordinates
    int width, height;     // pixels
    int bearing_x, bearing_y;
    float advance;  // pixels
};

class FontAtlas final : public FontMetrics {
  public:
    static constexpr int kAtlasSize = 2048;
    FontAtlas();
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // False when no font could be loaded (texts are then not drawn).
    bool ok() const { return !faces_.empty(); }
    const std::vector<std::string>& font_files() const { return files_; }
    // The glyph of a code point at a pixel size (the replacement glyph when no font has it),
    // or null when nothing can be drawn. The pointer is valid until the atlas starts over.
    const Glyph* glyph(char32_t codepoint, int pixels);
    float line_height(int pixels) const { return pixels * 1.25f; }
    float ascender(int pixels) const { return pixels * 0.95f; }
    GLuint texture() const { return texture_; }
    // Counts the times the atlas filled up and started over.
    int generation() const override { return generation_; }

    // FontMetrics: advances from the rendered glyphs.
    bool available() const override { return ok(); }
    std::optional<float> advance(char32_t codepoint, int pixels) override {
        const Glyph* g = glyph(codepoint, pixels);
        return g ? std::optional<float>(g->advance) : std::nullopt;
    }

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
