/*
 * Gives any code point the same advance: 20 pixels yield 10.
 */
#include "platform/font_metrics.h"

namespace platform {

std::optional<float> FixedFontMetrics::advance(char32_t, int pixels) {
    return static_cast<float>(pixels) * 0.5f;
}

}  // namespace platform
