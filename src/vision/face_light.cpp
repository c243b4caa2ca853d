#include "vision/face_light.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "vision/color_detection.h"
#include "vision/color_differences.h"
#include "vision/face_correction.h"

namespace vision {
namespace {

// Sticker colours of real cubes in daylight, the shades included.
constexpr std::array<std::array<float, 3>, 16> kStickerColours{{
    {238, 238, 234},  // white
    {246, 238, 210},  // cream
    {196, 18, 36},    // red
    {160, 8, 48},     // crimson
    {222, 40, 20},    // orange-red
    {128, 8, 28},     // dark red
    {255, 96, 0},     // orange
    {250, 214, 0},    // yellow
    {240, 226, 40},   // lemon
    {0, 158, 80},     // green
    {120, 196, 40},   // yellow-green
    {0, 150, 130},    // teal
    {0, 120, 64},     // dark green
    {0, 72, 176},     // blue
    {0, 40, 120},     // dark blue
    {0, 110, 220},    // light blue
}};

// Mean nearest-colour distance above which a face's measured colours are implausible, and the
// distance of a single sticker that is.
constexpr float kImplausible = 14;
constexpr float kImplausibleSticker = 20;
// The corrected fit must be at most this part of the measured one to be taken.
constexpr float kClearlyBetter = 0.6f;
// Cost per unit of warmth: light is neutral unless the colours say otherwise.
constexpr float kTintCost = 3;
constexpr float kMinGain = 0.6f, kMaxGain = 4.0f;
// Light does not burn out a sticker: no channel may be brightened much beyond full scale.
constexpr float kFullScale = 262;

Lab lab_of(float r, float g, float b) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 255.0f) / 255.0f; };
    return ColorDifferences::rgb2lab(unit(r), unit(g), unit(b));
}

const std::vector<Lab>& sticker_labs() {
    static const std::vector<Lab> labs = [] {
        std::vector<Lab> out;
        for (const auto& c : kStickerColours) out.push_back(lab_of(c[0], c[1], c[2]));
        return out;
    }();
    return labs;
}

float nearest(const Lab& x) {
    float best = std::numeric_limits<float>::max();
    for (const auto& s : sticker_labs()) {
        const float dl = x[0] - s[0], da = x[1] - s[1], db = x[2] - s[2];
        best = std::min(best, dl * dl + da * da + db * db);
    }
    return std::sqrt(best);
}

bool burns_out(const std::vector<cube::Cublet>& stickers, const cv::Vec3f& g) {
    for (const auto& s : stickers)
        if (s.r * g[0] > kFullScale || s.g * g[1] > kFullScale || s.b * g[2] > kFullScale)
            return true;
    return false;
}

// Mean nearest-colour distance of the stickers through the gains; `worst` the largest.
float fit(const std::vector<cube::Cublet>& stickers, const cv::Vec3f& g, float* worst = nullptr) {
    float sum = 0, most = 0;
    for (const auto& s : stickers) {
        const float d = nearest(lab_of(s.r * g[0], s.g * g[1], s.b * g[2]));
        sum += d;
        most = std::max(most, d);
    }
    if (worst) *worst = most;
    return sum / static_cast<float>(std::max<size_t>(1, stickers.size()));
}

// Light varies in brightness and along warm to cool: gains of brightness exp(`level`) and
// colour temperature `warmth` (positive: corrects warm light, raising blue, lowering red).
constexpr float kRedPerWarmth = 0.6f;
constexpr float kMinWarmth = -0.6f, kMaxWarmth = 0.8f;

cv::Vec3f gains_of(float level, float warmth) {
    const float k = std::exp(level);
    return {k * std::exp(-kRedPerWarmth * warmth), k, k * std::exp(warmth)};
}

// Best (level, warmth) on a grid around the given one, `steps` each side.
void search(const std::vector<cube::Cublet>& stickers, float level_step, float warmth_step,
            int steps, float& level, float& warmth, float& best_cost) {
    const float l0 = level, w0 = warmth;
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j) {
            const float l = l0 + level_step * static_cast<float>(i);
            const float w = w0 + warmth_step * static_cast<float>(j);
            if (l < std::log(kMinGain) || l > std::log(kMaxGain) || w < kMinWarmth ||
                w > kMaxWarmth)
                continue;
            const cv::Vec3f g = gains_of(l, w);
            if (burns_out(stickers, g)) continue;
            const float cost = fit(stickers, g) + kTintCost * std::abs(w);
            if (cost < best_cost) {
                best_cost = cost;
                level = l;
                warmth = w;
            }
        }
}

}  // namespace

LightEstimate estimate_light(const std::vector<cube::Cublet>& stickers) {
    LightEstimate e;
    if (stickers.empty()) return e;
    float worst = 0;
    e.fit_as_measured = fit(stickers, {1, 1, 1}, &worst);
    e.implausible = e.fit_as_measured > kImplausible || worst > kImplausibleSticker;
    float cost = e.fit_as_measured, level = 0, warmth = 0;
    const float mid = 0.5f * (std::log(kMinGain) + std::log(kMaxGain));
    float l = mid, w = 0.1f, coarse = std::numeric_limits<float>::max();
    search(stickers, 0.16f, 0.1f, 6, l, w, coarse);
    if (coarse < cost) {
        cost = coarse;
        level = l;
        warmth = w;
    }
    search(stickers, 0.04f, 0.025f, 4, level, warmth, cost);
    const cv::Vec3f g = gains_of(level, warmth);
    e.gains = g;
    e.fit_corrected = fit(stickers, g);
    return e;
}

bool reread_under_light(std::vector<cube::Cublet>& stickers) {
    const LightEstimate e = estimate_light(stickers);
    if (!e.implausible || e.fit_corrected > kClearlyBetter * e.fit_as_measured) return false;
    for (auto& s : stickers) {
        cube::Cublet c = s;
        c.r = std::clamp(s.r * e.gains[0], 0.0f, 255.0f);
        c.g = std::clamp(s.g * e.gains[1], 0.0f, 255.0f);
        c.b = std::clamp(s.b * e.gains[2], 0.0f, 255.0f);
        c.color = ColorDetection::nearest_letter(lab_of(c.r, c.g, c.b));
        correct_sticker(c);
        s.color = c.color;
        s.hv = c.hv;
        s.sv = c.sv;
        s.vv = c.vv;
    }
    return true;
}

}  // namespace vision
