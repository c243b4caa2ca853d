/*
 * Finds installed fonts through fontconfig, renders glyphs with FreeType when first asked for, and
 * packs them in rows into one alpha texture. Lookups go through a cache; the cache, the pen
 * position and the generation number change together in reset() when the texture is full.
 * Construction and destruction need a current GL context, since the texture is made and deleted
 * there.
 */
#include "platform/sdl/font_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "base/log.h"
#include "platform/gl/program.h"

namespace platform::sdl {
namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

// The order of the families is the fallback order glyph() searches. Fontconfig offers its closest
// match for a family that is not installed, so several names can lead to one file, which is kept
// once.
std::vector<FontFile> find_fonts() {
    std::vector<FontFile> out;
    if (!FcInit()) return out;
    for (const char* family : {"Noto Sans CJK SC", "Noto Sans", "DejaVu Sans", "sans-serif"}) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The string belongs to the match pattern, so it is copied before the pattern is
                // destroyed.
                const std::string path(reinterpret_cast<char*>(file));
                const bool seen = std::any_of(out.begin(), out.end(),
                                              [&](const FontFile& f) { return f.path == path; });
                if (!seen) out.push_back({path, index});
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    return out;
}

}  // namespace

FontAtlas::FontAtlas() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        base::log_error("font: FreeType cannot start; texts are not drawn");
        return;
    }
    library_ = lib;
    for (const FontFile& f : find_fonts()) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, f.path.c_str(), f.index, &face) == 0) {
            faces_.push_back(face);
            files_.push_back(f.path);
        }
    }
    if (faces_.empty()) base::log_error("font: no font found with fontconfig; texts are not drawn");
    texture_ = gl::make_alpha_texture(kAtlasSize);
    reset();
}

FontAtlas::~FontAtlas() {
    for (void* f : faces_) FT_Done_Face(static_cast<FT_Face>(f));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    if (texture_) glDeleteTextures(1, &texture_);
}

// Pointers from glyph() and texture coordinates taken earlier are invalid after this; the raised
// generation_ lets their holders notice. The pen starts at 1 to keep a one-pixel border.
void FontAtlas::reset() {
    cache_.clear();
    pen_x_ = pen_y_ = 1;
    row_height_ = 0;
    ++generation_;
}

const Glyph* FontAtlas::glyph(char32_t cp, int pixels) {
    if (faces_.empty()) return nullptr;
    pixels = std::clamp(pixels, 4, 256);
    int face_index = -1;
    FT_UInt glyph_index = 0;
    for (std::size_t i = 0; i < faces_.size() && face_index < 0; ++i) {
        // Index 0 means the face lacks the character, so the search moves on to the next face.
        glyph_index = FT_Get_Char_Index(static_cast<FT_Face>(faces_[i]), cp);
        if (glyph_index) face_index = static_cast<int>(i);
    }
    if (face_index < 0) {
        if (cp == 0xFFFD || cp == '?') return nullptr;
        return glyph(cp == 0xFFFD ? '?' : 0xFFFD, pixels);
    }
    // Keyed by the glyph rather than the character, with the clamped size: requests for 2 and 4
    // pixels share an entry.
    const auto key = std::make_tuple(face_index, glyph_index, pixels);
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;

    FT_Face face = static_cast<FT_Face>(faces_[static_cast<std::size_t>(face_index)]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    if (FT_Load_Glyph(face, glyph_index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Refuses a glyph that would not fit even an empty atlas with its border; otherwise the reset
    // and retry below would never end.
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return nullptr;
    if (pen_x_ + w + 1 > kAtlasSize) {
        pen_x_ = 1;
        // The tallest glyph sets the row's height: a row at y = 1 with height 20 puts the next at
        // 22.
        pen_y_ += row_height_ + 1;
        row_height_ = 0;
    }
    if (pen_y_ + h + 1 > kAtlasSize) {
        reset();
        return glyph(cp, pixels);
    }
    gl::upload_alpha(texture_, pen_x_, pen_y_, w, h, bm.pitch, bm.buffer);
    const float s = 1.0f / kAtlasSize;
    // Texture coordinates are fractions of the atlas side. FreeType gives the advance in 64ths of
    // a pixel, so 640 becomes 10.
    Glyph g{pen_x_ * s,
            pen_y_ * s,
            (pen_x_ + w) * s,
            (pen_y_ + h) * s,
            w,
            h,
            face->glyph->bitmap_left,
            face->glyph->bitmap_top,
            face->glyph->advance.x / 64.0f};
    pen_x_ += w + 1;
    row_height_ = std::max(row_height_, h);
    return &(cache_[key] = g);
}

}  // namespace platform::sdl
