#include "vision/color_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <opencv2/core.hpp>

namespace vision {
namespace {

constexpr const char* kLetters = "URFDLB";
constexpr int kWhite = 0;

int class_of(char letter) {
    for (int c = 0; c < 6; ++c)
        if (kLetters[c] == letter) return c;
    return -1;
}

// Cube colours in daylight, many palettes: stickers on black or white plastic, stickerless
// plastics (bright and pastel), by class R F D L B.
struct Prototype {
    int cls;
    float r, g, b;
};
constexpr Prototype kPalette[] = {
    {1, 196, 18, 36},   {1, 160, 8, 48},   {1, 128, 8, 28},   {1, 220, 40, 40},
    {1, 235, 70, 100},  {1, 240, 60, 80},  {2, 0, 158, 80},   {2, 0, 120, 64},
    {2, 120, 196, 40},  {2, 80, 220, 150}, {2, 0, 170, 140},  {2, 60, 210, 110},
    {2, 150, 235, 100}, {3, 250, 214, 0},  {3, 240, 235, 60}, {3, 235, 240, 120},
    {3, 255, 235, 0},   {4, 255, 96, 0},   {4, 255, 130, 30}, {4, 255, 140, 100},
    {4, 240, 110, 60},  {4, 250, 120, 0},  {4, 225, 55, 10},  {5, 0, 72, 176},
    {5, 0, 40, 120},    {5, 0, 110, 220},  {5, 60, 170, 240}, {5, 30, 130, 210},
    {5, 100, 190, 240},
};

// Linear sRGB to L*a*b* (D65), the steps of ColorDifferences::rgb2lab after its decoding.
Lab lab_of_linear(const cv::Vec3f& v) {
    const float x = (0.412453f * v[0] + 0.35758f * v[1] + 0.180423f * v[2]) / 0.95047f;
    const float y = 0.212671f * v[0] + 0.71516f * v[1] + 0.072169f * v[2];
    const float z = (0.019334f * v[0] + 0.119193f * v[1] + 0.950227f * v[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 0.137931f; };
    const float l = y > 0.008856f ? 116 * f(y) - 16 : 903.3f * y;
    return {l, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

cv::Vec3f linear_of(float r, float g, float b) {
    auto lin = [](float v) { return ColorDifferences::Gamma(std::clamp(v, 0.0f, 255.0f) / 255); };
    return {lin(r), lin(g), lin(b)};
}

float luminance(const cv::Vec3f& lin) {
    return 0.212671f * lin[0] + 0.71516f * lin[1] + 0.072169f * lin[2];
}

float chroma(const Lab& c) {
    return std::hypot(c[1], c[2]);
}

// Saturation as a camera shows it: (max - min) / max of the 8-bit channels.
float saturation(const cube::Cublet& s) {
    const float hi = std::max({s.r, s.g, s.b}), lo = std::min({s.r, s.g, s.b});
    return hi < 1 ? 1 : (hi - lo) / hi;
}

// The tint of a light given as the log gains (red over green, blue over green) of a white
// sticker under it: how far it lies across the warm-to-cool line, on which red and blue move
// to opposite sides of green (a green or magenta tint: a camera's white balance set wrong).
float tint_of(float rg, float bg) {
    constexpr float kAlongR = 0.514f, kAlongB = -0.857f;  // (0.6, -1) normalised: warm light
    return -kAlongB * rg + kAlongR * bg;
}

// A white sticker's colour is a plausible light: not too far from neutral, and with at most a
// moderate tint.
bool plausible_light(const cv::Vec3f& lin) {
    constexpr float kFloor = 1e-4f;
    if (std::min({lin[0], lin[1], lin[2]}) < kFloor) return false;
    const float rg = std::log(lin[0] / lin[1]), bg = std::log(lin[2] / lin[1]);
    constexpr float kMaxCast = 1.6f, kMaxTint = 1.3f;
    if (std::abs(rg) + std::abs(bg) > kMaxCast) return false;
    return std::abs(tint_of(rg, bg)) <= kMaxTint;
}

// Stickers no more saturated than this may be white under some light.
constexpr float kWhiteSaturation = 0.55f;
// A sticker darker than this share of the face's lightest one is no white.
constexpr float kWhiteLuminanceShare = 0.3f;
// A sticker this little saturated is white: it sets its face's white point.
constexpr float kClearWhite = 0.25f;
// A sticker this little saturated sets its face's white point alone when its light has at most
// this tint; a more tinted one competes with the other lights.
constexpr float kClearTint = 0.3f;
// Cost per unit of cast (log gains): light is neutral unless the colours say otherwise.
constexpr float kCastCost = 4;
// A cast that no white sticker shows costs more.
constexpr float kUnseenCastCost = 20;
// Lights that explain the face nearly as well as the best (total distance) are as likely: a
// sticker they read as another colour is unsure.
constexpr float kLightSlack = 6;
// Stickers read as one colour on a face differ at most this much in hue (about 25 degrees at a
// sticker's usual chroma).
constexpr float kOneColourSpread = 22;
// A sticker less saturated than another of its colour by this factor is that colour only where
// glare explains it.
constexpr float kWashedOut = 0.7f;
// Warm light raises red and lowers blue (positive warmth corrects it); the range searched.
constexpr float kRedPerWarmth = 0.6f;
constexpr float kMinWarmth = -0.6f, kMaxWarmth = 0.8f, kWarmthStep = 0.1f;
// Tints searched across the warm-to-cool line (positive corrects a green cast).
constexpr float kTints[] = {-0.4f, -0.2f, 0, 0.2f, 0.4f};
// Lights scored again in CIEDE2000 after the quick scoring.
constexpr size_t kRescored = 12;
// Seen under the face's white point, white has at most this chroma and at least this lightness.
constexpr float kWhiteChroma = 15;
constexpr float kWhiteLightness = 28;
// Chroma this near the white limit is doubtful beyond the margin asked between colours: a
// bluish white and a pale blue differ by little else.
constexpr float kWhiteDoubt = 4;
// Lightness counts this much less than hue and chroma: shade falls across faces.
constexpr double kLightnessWeight = 2;
// A centre asked for is taken as that class when its colour is at most this much farther from
// the class than from the nearest one.
constexpr float kCentreMargin = 6;
// Orange stickers, seen under their face's white point, have at least this chroma per unit of
// lightness (real ones about 0.6 and more, skin about 0.2 to 0.4).
constexpr float kLeastOrangeChroma = 0.5f;
// The cube's own colours are preferred to the palettes' by this factor of distance.
constexpr float kOwnColour = 0.8f;

struct Reference {
    int cls;
    Lab lab;
    float weight;
};

const std::vector<Reference>& palette_references() {
    static const std::vector<Reference> refs = [] {
        std::vector<Reference> out;
        for (const Prototype& p : kPalette)
            out.push_back({p.cls, lab_of_linear(linear_of(p.r, p.g, p.b)), 1.0f});
        return out;
    }();
    return refs;
}

float distance(const Lab& x, const Lab& y) {
    return static_cast<float>(
        ColorDifferences::delta_E00(x[0], x[1], x[2], y[0], y[1], y[2], kLightnessWeight));
}

// The nearest coloured (not white) class and its distance.
std::pair<int, float> nearest_colour(const Lab& seen, const std::vector<Reference>& refs) {
    int best = -1;
    float best_d = std::numeric_limits<float>::max();
    for (const Reference& r : refs) {
        const float d = r.weight * distance(seen, r.lab);
        if (d < best_d) {
            best_d = d;
            best = r.cls;
        }
    }
    return {best, best_d};
}

// Distance to the nearest cube colour in L*a*b*, lightness at half weight. Unlike CIEDE2000 it
// keeps growing with chroma, so that a saturated colour of another hue stays far away.
float nearest_reference(const Lab& seen, const std::vector<Reference>& refs) {
    float best = std::numeric_limits<float>::max();
    for (const Reference& r : refs) {
        const float dl = (seen[0] - r.lab[0]) / 2, da = seen[1] - r.lab[1], db = seen[2] - r.lab[2];
        best = std::min(best, std::sqrt(dl * dl + da * da + db * db));
    }
    return best;
}

bool is_white(const Lab& seen) {
    return chroma(seen) < kWhiteChroma && seen[0] >= kWhiteLightness;
}

// Channel gains that make the mean chromaticity of the stickers `whites` neutral.
cv::Vec3f white_gains(const std::vector<cv::Vec3f>& lin, const std::vector<size_t>& whites) {
    double rg = 0, bg = 0;
    for (size_t k : whites) {
        rg += std::log(lin[k][0] / lin[k][1]);
        bg += std::log(lin[k][2] / lin[k][1]);
    }
    const double count = static_cast<double>(whites.size());
    return {static_cast<float>(std::exp(-rg / count)), 1,
            static_cast<float>(std::exp(-bg / count))};
}

// A light: channel gains and an exposure that brings the face's brightest sticker to a lit
// sticker's level, so that a dim face is read as a lit one.
struct Light {
    cv::Vec3f gains{1, 1, 1};
    float exposure = 1;
    cv::Vec3f seen(const cv::Vec3f& lin) const { return lin.mul(gains) * exposure; }
    float tint() const { return tint_of(-std::log(gains[0]), -std::log(gains[2])); }
};

constexpr float kLitLevel = 0.85f;  // linear level of the brightest channel of a lit sticker
constexpr float kMaxExposure = 8;

Light light_of(const std::vector<cv::Vec3f>& lin, const cv::Vec3f& gains) {
    Light light;
    light.gains = gains;
    float brightest = 0;
    for (const cv::Vec3f& v : lin) {
        const cv::Vec3f g = v.mul(gains);
        brightest = std::max({brightest, g[0], g[1], g[2]});
    }
    if (brightest > 0) light.exposure = std::clamp(kLitLevel / brightest, 1.0f, kMaxExposure);
    return light;
}

// How well cube colours explain the face under a light: each sticker's distance to white or
// to the nearest cube colour, in CIEDE2000 or, `quick`, in L*a*b* with lightness at half weight.
float face_cost(const std::vector<cv::Vec3f>& lin, const Light& light,
                const std::vector<Reference>& refs, bool quick) {
    float cost = 0;
    for (const cv::Vec3f& v : lin) {
        const Lab seen = lab_of_linear(light.seen(v));
        float d = quick ? nearest_reference(seen, refs) : nearest_colour(seen, refs).second;
        if (seen[0] >= kWhiteLightness) d = std::min(d, chroma(seen));
        cost += d;
    }
    return cost;
}

struct Classified {
    char letter;
    float fit;     // distance to the colour taken
    float margin;  // how much nearer that colour is than the next one
};

// White when little saturated and light enough; else the nearest class of `refs`.
Classified classified(const Lab& seen, const std::vector<Reference>& refs) {
    const float to_white = std::abs(chroma(seen) - kWhiteChroma) - kWhiteDoubt;
    if (is_white(seen)) return {'U', chroma(seen), to_white};
    std::array<float, 6> by_class;
    by_class.fill(std::numeric_limits<float>::max());
    for (const Reference& r : refs) {
        float& d = by_class[static_cast<size_t>(r.cls)];
        d = std::min(d, r.weight * distance(seen, r.lab));
    }
    const auto nearest = std::min_element(by_class.begin(), by_class.end());
    const float d = *nearest;
    *nearest = std::numeric_limits<float>::max();
    float margin = *std::min_element(by_class.begin(), by_class.end()) - d;
    if (seen[0] >= kWhiteLightness) margin = std::min(margin, to_white);
    return {kLetters[nearest - by_class.begin()], d, margin};
}

// How far two colours (linear) differ in hue once the darker is brought to the lighter's
// luminance: the CIE hue difference, large for two hues of good chroma, small for shades.
float shade_free_hue_difference(const cv::Vec3f& x, const cv::Vec3f& y) {
    const float lx = luminance(x), ly = luminance(y);
    if (lx <= 0 || ly <= 0) return 0;
    const bool x_lighter = lx >= ly;
    const cv::Vec3f lit = x_lighter ? x : y;
    const cv::Vec3f dark = (x_lighter ? y : x) * ((x_lighter ? lx : ly) / (x_lighter ? ly : lx));
    const Lab a = lab_of_linear(lit), b = lab_of_linear(dark);
    const float ca = chroma(a), cb = chroma(b);
    const float dh = std::abs(std::remainder(std::atan2(a[2], a[1]) - std::atan2(b[2], b[1]),
                                             2 * static_cast<float>(CV_PI)));
    return 2 * std::sqrt(ca * cb) * std::sin(dh / 2);
}

// Saturation of a linear colour: (max - min) / max.
float linear_saturation(const cv::Vec3f& v) {
    const float hi = std::max({v[0], v[1], v[2]}), lo = std::min({v[0], v[1], v[2]});
    return hi > 0 ? (hi - lo) / hi : 0;
}

// False when `washed` (linear, seen under the face's light), much less saturated than `full` of
// the same colour, is not light enough for glare to explain it. Shade scales a colour and keeps
// its saturation; glare adds the light's own colour, neutral here, so under one light across the
// face it lowers saturation to s only by raising luminance at least 1 / s times.
bool glare_explains(const cv::Vec3f& washed, const cv::Vec3f& full) {
    const float sw = linear_saturation(washed), sf = linear_saturation(full);
    if (sf <= 0 || sw >= kWashedOut * sf) return true;
    return luminance(washed) * sw >= luminance(full) * sf;
}

struct ScoredLight {
    Light light;
    float cost;  // the face's distance to cube colours under it, with its cast's cost
    bool white;  // a sticker of the face set it
};

// The likely lights of a face given as sticker colours `lin` (linear) with saturations `sat`,
// best first. A clearly white sticker (little saturated, under a light with little tint) sets
// the white point with every sticker white under it. Without one, lights compete by how well
// cube colours explain the face under them: none, a cast along the warm-to-cool line, or one of
// the more saturated stickers as white; those within kLightSlack of the best are returned.
std::vector<ScoredLight> face_lights(const std::vector<cv::Vec3f>& lin,
                                     const std::vector<float>& sat,
                                     const std::vector<Reference>& refs) {
    const size_t n = lin.size();
    // White is about the lightest colour of a face: a dark sticker is no white, however grey.
    float lightest = 0;
    for (const cv::Vec3f& v : lin) lightest = std::max(lightest, luminance(v));
    auto may_be_white = [&](size_t i) {
        return plausible_light(lin[i]) && luminance(lin[i]) >= kWhiteLuminanceShare * lightest;
    };
    auto white_point = [&](size_t i) {
        Light light = light_of(lin, white_gains(lin, {i}));
        std::vector<size_t> whites;
        for (size_t k = 0; k < n; ++k)
            if (is_white(lab_of_linear(light.seen(lin[k]))) && may_be_white(k)) whites.push_back(k);
        return whites.size() > 1 ? light_of(lin, white_gains(lin, whites)) : light;
    };
    int clearest = -1;
    for (size_t i = 0; i < n; ++i)
        if (sat[i] <= kClearWhite && may_be_white(i) &&
            (clearest < 0 || sat[i] < sat[static_cast<size_t>(clearest)]))
            clearest = static_cast<int>(i);
    if (clearest >= 0) {
        const Light light = white_point(static_cast<size_t>(clearest));
        if (std::abs(light.tint()) <= kClearTint) return {{light, 0, true}};
    }

    // Every light is scored quickly first; the few best are scored again in CIEDE2000.
    struct Candidate {
        ScoredLight scored;
        float quick;
    };
    std::vector<Candidate> candidates;
    auto consider = [&](const Light& light, float cast_cost, bool white) {
        const float cast =
            cast_cost * (std::abs(std::log(light.gains[0])) + std::abs(std::log(light.gains[2])));
        candidates.push_back({{light, cast, white}, face_cost(lin, light, refs, true) + cast});
    };
    consider(light_of(lin, {1, 1, 1}), 0, false);
    for (float warmth = kMinWarmth; warmth <= kMaxWarmth + 1e-3f; warmth += kWarmthStep)
        for (float tint : kTints)
            consider(light_of(lin, {std::exp(tint - kRedPerWarmth * warmth), 1,
                                    std::exp(tint + warmth)}),
                     kUnseenCastCost, false);
    for (size_t i = 0; i < n; ++i)
        if (sat[i] <= kWhiteSaturation && may_be_white(i))
            consider(white_point(i), kCastCost, true);
    const size_t rescored = std::min(candidates.size(), kRescored);
    std::partial_sort(candidates.begin(),
                      candidates.begin() + static_cast<std::ptrdiff_t>(rescored), candidates.end(),
                      [](const Candidate& x, const Candidate& y) { return x.quick < y.quick; });
    std::vector<ScoredLight> out;
    for (size_t k = 0; k < rescored; ++k) {
        out.push_back(candidates[k].scored);
        out.back().cost += face_cost(lin, out.back().light, refs, false);
    }
    std::sort(out.begin(), out.end(),
              [](const ScoredLight& x, const ScoredLight& y) { return x.cost < y.cost; });
    const float worst = out.front().cost + kLightSlack;
    std::erase_if(out, [&](const ScoredLight& l) { return l.cost > worst; });
    return out;
}
}  // namespace

void CubePalette::add(char letter, const Lab& lab) {
    const int c = class_of(letter);
    if (c >= 0) seen[static_cast<size_t>(c)].push_back(lab);
}

bool CubePalette::empty() const {
    return std::all_of(seen.begin(), seen.end(), [](const auto& v) { return v.empty(); });
}

ColourVerdict read_colours(const std::vector<cube::Cublet>& stickers,
                           const ColourContext& context) {
    ColourVerdict out;
    const size_t n = stickers.size();
    std::vector<cv::Vec3f> lin(n);
    std::vector<float> sat(n);
    for (size_t i = 0; i < n; ++i) {
        lin[i] = linear_of(stickers[i].r, stickers[i].g, stickers[i].b);
        sat[i] = saturation(stickers[i]);
    }
    std::vector<Reference> refs = palette_references();
    if (context.palette)
        for (int c = 1; c < 6; ++c)
            for (const Lab& lab : context.palette->seen[static_cast<size_t>(c)])
                refs.push_back({c, lab, kOwnColour});

    // The light is judged against the palettes alone: the cube's own colours were seen under
    // their faces' lights.
    const std::vector<ScoredLight> lights = face_lights(lin, sat, palette_references());
    const Light& best = lights.front().light;
    out.white_point_found = lights.front().white;

    out.letters.assign(n, 'U');
    out.seen.resize(n);
    out.fit.assign(n, 0);
    for (size_t i = 0; i < n; ++i) out.seen[i] = lab_of_linear(best.seen(lin[i]));
    out.margin.assign(n, 0);
    auto classify = [&](size_t i) {
        const Classified c = classified(out.seen[i], refs);
        out.letters[i] = c.letter;
        out.fit[i] = c.fit;
        out.margin[i] = c.margin;
    };
    // The centre asked for: its colour is that class under this light, unless it is clearly
    // another one.
    const int centre = n % 2 == 1 ? static_cast<int>(n / 2) : -1;
    const int asked = context.centre ? class_of(context.centre) : -1;
    if (centre >= 0 && asked >= 0) {
        const size_t c = static_cast<size_t>(centre);
        classify(c);
        const Lab& seen = out.seen[c];
        bool fits = out.letters[c] == context.centre;
        if (!fits && asked != kWhite && out.letters[c] != 'U') {
            std::vector<Reference> of_asked;
            for (const Reference& r : refs)
                if (r.cls == asked) of_asked.push_back(r);
            fits = nearest_colour(seen, of_asked).second <= out.fit[c] + kCentreMargin;
        }
        if (!fits) out.centre_seen = out.letters[c];
        if (fits && asked != kWhite) refs.push_back({asked, seen, kOwnColour});
    }
    for (size_t i = 0; i < n; ++i) {
        classify(i);
        if (out.letters[i] == 'U') continue;
        out.strangeness.push_back(nearest_reference(out.seen[i], refs));
        // Skin and beige lie between white and orange: an orange this pale is neither.
        const bool pale_orange =
            out.letters[i] == 'L' && chroma(out.seen[i]) < kLeastOrangeChroma * out.seen[i][0];
        if ((out.strangeness.back() > kNoCubeColour || pale_orange) && out.unfit < 0)
            out.unfit = static_cast<int>(i);
    }
    if (centre >= 0 && asked >= 0 && !out.centre_seen)
        out.letters[static_cast<size_t>(centre)] = context.centre;
    // Stickers taken as one colour show one hue: shade and glare change lightness and chroma, a
    // cast misread changes the hue. A centre may carry a logo plate of another shade: its hue is
    // no evidence.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (out.letters[i] != out.letters[j]) continue;
            const float d = shade_free_hue_difference(best.seen(lin[i]), best.seen(lin[j]));
            const bool with_centre = static_cast<int>(i) == centre || static_cast<int>(j) == centre;
            if (d > kOneColourSpread && !with_centre) out.margin[i] = out.margin[j] = 0;
            if (out.letters[i] == 'U') continue;
            const cv::Vec3f x = best.seen(lin[i]), y = best.seen(lin[j]);
            if (!glare_explains(x, y)) out.margin[i] = 0;
            if (!glare_explains(y, x)) out.margin[j] = 0;
        }
    // A sticker that another likely light reads as another colour is unsure.
    for (size_t k = 1; k < lights.size(); ++k)
        for (size_t i = 0; i < n; ++i)
            if (static_cast<int>(i) != centre || asked < 0)
                if (classified(lab_of_linear(lights[k].light.seen(lin[i])), refs).letter !=
                    out.letters[i])
                    out.margin[i] = 0;
    for (size_t i = 0; i < n && out.unsure < 0; ++i)
        if (out.margin[i] < kUnsureMargin) out.unsure = static_cast<int>(i);
    return out;
}

bool picture_has_colour(const cv::Mat& picture) {
    if (picture.empty() || picture.depth() != CV_8U || picture.channels() < 3) return false;
    // A grid of samples over the picture: the cost does not grow with its size.
    constexpr int kSamples = 160;
    constexpr int kColoured = 24;  // channel spread of a pixel with colour
    constexpr double kColouredShare = 0.002;
    const int step_x = std::max(1, picture.cols / kSamples);
    const int step_y = std::max(1, picture.rows / kSamples);
    const int channels = picture.channels();
    int seen = 0, coloured = 0;
    for (int y = 0; y < picture.rows; y += step_y) {
        const uchar* row = picture.ptr<uchar>(y);
        for (int x = 0; x < picture.cols; x += step_x, ++seen) {
            const uchar* p = row + static_cast<size_t>(x) * channels;
            coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > kColoured;
        }
    }
    return coloured > kColouredShare * seen;
}

ColourVerdict letter_stickers(std::vector<cube::Cublet>& stickers, const ColourContext& context) {
    ColourVerdict v = read_colours(stickers, context);
    for (size_t i = 0; i < stickers.size(); ++i) stickers[i].color.assign(1, v.letters[i]);
    return v;
}

}  // namespace vision
