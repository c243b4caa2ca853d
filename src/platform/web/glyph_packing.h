#pragma once
// The pure parts of the canvas font atlas: where a glyph's bitmap goes in the atlas (rows of
// glyphs, left to right, one pixel apart) and the bitmap box of a glyph from the browser's
// text metrics.
#include <optional>

#include <glm/glm.hpp>

namespace platform::web {

class AtlasPacker {
  public:
    explicit AtlasPacker(int size) : size_(size) { reset(); }
    int size() const { return size_; }
    // Whether a bitmap of this size can ever fit.
    bool fits(int width, int height) const;
    // The top-left corner for a bitmap; empty when the atlas is full (reset() and retry) or
    // the bitmap can never fit.
    std::optional<glm::ivec2> place(int width, int height);
    void reset();

  private:
    int size_;
    int pen_x_ = 1, pen_y_ = 1, row_height_ = 0;
};

// What measureText reports of one glyph, in pixels (bounding box distances from the pen
// origin on the baseline: left and ascent positive left of and above it).
struct TextMetricsPx {
    float advance = 0;
    float left = 0, right = 0, ascent = 0, descent = 0;
};

// The bitmap of a glyph: its size, the offset of its top-left corner from the pen origin
// (x right, y up, as a font's bearing) and where to put the pen in the bitmap when drawing.
struct GlyphBox {
    int width = 0, height = 0;
    int bearing_x = 0, bearing_y = 0;
    glm::ivec2 pen{0};  // in the bitmap: x right, y down
};

// One pixel of margin around the ink for antialiasing; empty (0 x 0) when there is no ink or
// the metrics are unusable. Boxes are limited to `max_side` pixels.
GlyphBox glyph_box(const TextMetricsPx& m, int max_side);

}  // namespace platform::web
