/*
 * Places bitmaps in rows and turns text metrics into whole-pixel boxes. The packer never frees
 * single places; only reset() makes room again.
 */
#include "platform/web/glyph_packing.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

bool AtlasPacker::fits(int w, int h) const {
    // The 2 is the free pixel on either side.
    return w >= 0 && h >= 0 && w + 2 <= size_ && h + 2 <= size_;
}

std::optional<glm::ivec2> AtlasPacker::place(int w, int h) {
    if (!fits(w, h)) return std::nullopt;
    // The next row starts below the tallest bitmap of this one.
    if (pen_x_ + w + 1 > size_) {
        pen_x_ = 1;
        pen_y_ += row_height_ + 1;
        row_height_ = 0;
    }
    if (pen_y_ + h + 1 > size_) return std::nullopt;
    const glm::ivec2 at(pen_x_, pen_y_);
    pen_x_ += w + 1;
    row_height_ = std::max(row_height_, h);
    return at;
}

void AtlasPacker::reset() {
    pen_x_ = pen_y_ = 1;
    row_height_ = 0;
}

GlyphBox glyph_box(const TextMetricsPx& m, int max_side) {
    for (float v : {m.left, m.right, m.ascent, m.descent})
        if (!std::isfinite(v) || std::abs(v) > static_cast<float>(max_side)) return {};
    if (m.left + m.right <= 0 || m.ascent + m.descent <= 0) return {};
    // Rounds outwards, then adds the margin: left -0.4 and right 7.2 give x0 = -1 and x1 = 9, so
    // width 10 with the pen at 1.
    const int x0 = static_cast<int>(std::floor(-m.left)) - 1;
    const int x1 = static_cast<int>(std::ceil(m.right)) + 1;
    const int top = static_cast<int>(std::ceil(m.ascent)) + 1;
    const int bottom = static_cast<int>(std::ceil(m.descent)) + 1;
    GlyphBox b;
    b.width = std::min(x1 - x0, max_side);
    b.height = std::min(top + bottom, max_side);
    b.bearing_x = x0;
    b.bearing_y = top;
    b.pen = {-x0, top};
    return b;
}

}  // namespace platform::web
