/*
 * Draws glyphs with the browser's 2D canvas and keeps their coverage in one alpha texture. On a
 * cache miss, glyph() measures the character, finds room for its box, draws it, uploads it and
 * stores its texture coordinates. When there is no room left, the cache and the packer are emptied
 * together and the generation goes up. The measuring and drawing scripts use the canvas that the
 * constructor sets up, so glyph() does nothing when that failed.
 */
#include "platform/web/canvas_font_atlas.h"

#include <emscripten.h>

#include <algorithm>

#include "base/log.h"
#include "platform/gl/program.h"

namespace platform::web {
namespace {

// A 2D canvas for measuring and drawing single glyphs, made once; 0 when there is none.
EM_JS(int, cw_glyph_canvas_ready, (), {
    var g = Module['cwGlyphs'];
    if (!g) {
        // Stored before the canvas is tried, so a failure is remembered as a null ctx and later
        // calls return 0 without trying again.
        g = Module['cwGlyphs'] = {};
        try {
            g.canvas = typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(64, 64)
                                                             : document.createElement('canvas');
            // Every new glyph is read back with getImageData, and this hint asks the browser to
            // make such reads cheap.
            g.ctx = g.canvas.getContext('2d', {willReadFrequently : true});
        } catch (e) {
            g.ctx = null;
        }
        g.font = function(px) {
            return px + "px 'Noto Sans CJK SC', 'Noto Sans', 'DejaVu Sans', system-ui, sans-serif";
        };
    }
    return g.ctx ? 1 : 0;
});

// Writes advance, left, right, ascent, descent (pixels) of one code point to out[0..4].
EM_JS(void, cw_glyph_measure, (int codepoint, int pixels, float* out), {
    var g = Module['cwGlyphs'];
    g.ctx.font = g.font(pixels);
    var m = g.ctx.measureText(String.fromCodePoint(codepoint));
    var f = out >> 2;
    HEAPF32[f] = m.width;
    HEAPF32[f + 1] = m.actualBoundingBoxLeft || 0;
    HEAPF32[f + 2] = m.actualBoundingBoxRight || 0;
    HEAPF32[f + 3] = m.actualBoundingBoxAscent || 0;
    HEAPF32[f + 4] = m.actualBoundingBoxDescent || 0;
});

// Draws one code point white at (pen_x, pen_y) into a width x height box and copies its
// coverage (alpha) to out, rows top first.
EM_JS(void, cw_glyph_draw,
      (int codepoint, int pixels, int width, int height, int pen_x, int pen_y, unsigned char* out),
      {
          var g = Module['cwGlyphs'];
          if (g.canvas.width < width || g.canvas.height < height) {
              // The canvas only grows. Setting its size also resets the context's state, which is
              // why font, alignment and fill are set again below for each glyph.
              g.canvas.width = Math.max(g.canvas.width, width);
              g.canvas.height = Math.max(g.canvas.height, height);
          }
          var ctx = g.ctx;
          ctx.clearRect(0, 0, width, height);
          ctx.font = g.font(pixels);
          ctx.textBaseline = 'alphabetic';
          ctx.textAlign = 'left';
          ctx.fillStyle = '#ffffff';
          ctx.fillText(String.fromCodePoint(codepoint), pen_x, pen_y);
          var data = ctx.getImageData(0, 0, width, height).data;
          var n = width * height;
          for (var i = 0; i < n; ++i) HEAPU8[out + i] = data[4 * i + 3];
      });

// Code points JavaScript cannot make a string of become the replacement character.
char32_t drawable_code_point(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) return 0xFFFD;
    return cp;
}

}  // namespace

CanvasFontAtlas::CanvasFontAtlas() {
    ok_ = cw_glyph_canvas_ready() != 0;
    if (!ok_) base::log_error("font: the browser gives no 2D canvas; texts are not drawn");
    texture_ = gl::make_alpha_texture(kAtlasSize);
    reset();
}

void CanvasFontAtlas::recreate_texture() {
    texture_ = gl::make_alpha_texture(kAtlasSize);
    // The new texture holds no glyphs, so coordinates cached for the old one must go.
    reset();
}

CanvasFontAtlas::~CanvasFontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// These steps belong together: with the packer empty, places are handed out again, and a cached
// glyph left behind would show another one's pixels. The new generation number marks glyphs
// fetched earlier as out of date.
void CanvasFontAtlas::reset() {
    cache_.clear();
    packer_.reset();
    ++generation_;
}

const Glyph* CanvasFontAtlas::glyph(char32_t codepoint, int pixels) {
    if (!ok_) return nullptr;
    // Clamped before the key is made, so sizes 300 and 256 share one entry. The same goes for
    // undrawable code points, which share that of U+FFFD.
    pixels = std::clamp(pixels, 4, 256);
    const char32_t cp = drawable_code_point(codepoint);
    const auto key = std::make_pair(static_cast<std::uint32_t>(cp), pixels);
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;

    float m[5] = {0, 0, 0, 0, 0};
    cw_glyph_measure(static_cast<int>(cp), pixels, m);
    const GlyphBox box = glyph_box({m[0], m[1], m[2], m[3], m[4]}, 4 * pixels);
    std::optional<glm::ivec2> at = packer_.place(box.width, box.height);
    // Only a box that passes fits() empties the atlas; one that fails it returns null and leaves
    // the cached glyphs alone.
    if (!at && packer_.fits(box.width, box.height)) {
        reset();
        at = packer_.place(box.width, box.height);
    }
    if (!at) return nullptr;
    // A glyph with an empty box, as a space may have, skips drawing but is still cached for its
    // advance.
    if (box.width > 0 && box.height > 0) {
        scratch_.resize(static_cast<std::size_t>(box.width) * box.height);
        cw_glyph_draw(static_cast<int>(cp), pixels, box.width, box.height, box.pen.x, box.pen.y,
                      scratch_.data());
        gl::upload_alpha(texture_, at->x, at->y, box.width, box.height, box.width, scratch_.data());
    }
    // Turns atlas pixels into texture coordinates: a box 16 wide at x 32 runs from 32 / kAtlasSize
    // to 48 / kAtlasSize.
    const float s = 1.0f / kAtlasSize;
    const Glyph g{
        at->x * s,  at->y * s,     (at->x + box.width) * s, (at->y + box.height) * s, box.width,
        box.height, box.bearing_x, box.bearing_y,           std::max(0.0f, m[0])};
    // The pointer leads into the cache, so it must not be used after a reset, which a later
    // glyph() call can cause.
    return &(cache_[key] = g);
}

}  // namespace platform::web
