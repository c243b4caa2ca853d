/*
 * Scrambles cube models, simulates the colours a camera would measure on their stickers, and
 * letters those colours again. Each base colour is converted to linear light, scaled by gain,
 * exposure and noise, and converted back to sRGB. Light varies on three levels: once per cube,
 * again per face, and again per sticker. The randomness comes from the caller's generator, so
 * adding, dropping or reordering a draw changes the values that follow for a given seed.
 */
#include "vision/resolve/synthetic/lit_stickers.h"

#include <algorithm>
#include <cmath>

#include "cube/rubiks_cube.h"
#include "vision/color_detection.h"
#include "vision/color_differences.h"
#include "vision/face_correction.h"

namespace vision::resolve::synth {
namespace {

constexpr const char* kLetters = "URFDLB";
constexpr float kBorderChance = 0.15f;

// Sticker colours as a phone camera sees them in neutral daylight, sRGB.
Rgb base_colour(char letter) {
    switch (letter) {
        case 'U':
            return {222, 224, 218};  // white
        case 'R':
            return {183, 18, 52};  // red
        case 'F':
            return {0, 155, 72};  // green
        case 'D':
            return {250, 210, 10};  // yellow
        case 'L':
            return {255, 96, 10};  // orange
        case 'B':
            return {0, 70, 173};  // blue
        default:
            // A letter outside URFDLB becomes mid grey instead of an error.
            return {128, 128, 128};
    }
}

// Decodes an sRGB value of 0..255 to linear light of 0..1, where gain and exposure act as plain
// factors; 128 gives about 0.216.
float to_linear(float v) {
    const float x = v / 255.f;
    return x > 0.04045f ? std::pow((x + 0.055f) / 1.055f, 2.4f) : x / 12.92f;
}

// The clamp comes before the curve, so a channel lit beyond 1 saturates at 255, as in an
// overexposed picture.
float to_srgb(float x) {
    x = std::clamp(x, 0.f, 1.f);
    const float v = x > 0.0031308f ? 1.055f * std::pow(x, 1 / 2.4f) - 0.055f : 12.92f * x;
    return v * 255.f;
}

// The light on one face: channel gains, exposure, glare chance and strength, noise.
struct Light {
    std::array<float, 3> gain{1, 1, 1};
    float exposure = 1;
    float glare_chance = 0;
    float glare_strength = 0;
    float noise = 0.05f;  // relative, per channel
};

Light nominal(Lighting lighting) {
    switch (lighting) {
        case Lighting::Warm:
            return {{1.10f, 1.0f, 0.84f}, 0.85f, 0.f, 0.f, 0.05f};
        case Lighting::Cool:
            return {{0.85f, 0.97f, 1.22f}, 0.90f, 0.f, 0.f, 0.05f};
        case Lighting::Dim:
            return {{1.05f, 1.0f, 0.88f}, 0.22f, 0.f, 0.f, 0.10f};
        case Lighting::Glare:
            return {{1.0f, 1.0f, 1.0f}, 1.0f, 0.3f, 0.3f, 0.05f};
        case Lighting::Mixed:
            // Neutral defaults only; face_light draws the gain, exposure and glare of mixed light
            // for each face.
            return {};
    }
    return {};
}

// Works on a copy of the cube's light, so the drift of one face does not build up on the next.
Light face_light(Lighting lighting, const Light& cube_light, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::normal_distribution<float> drift(0.f, 1.f);
    Light light = cube_light;
    if (lighting == Lighting::Mixed) {
        // Window light on some faces, a lamp on others, a shadow on some.
        const Light warm = nominal(Lighting::Warm), cool = nominal(Lighting::Cool);
        // One weight for all three channels keeps the tint on the line between warm and cool: 0.5
        // gives a red gain of 0.975 and a blue gain of 1.03. Gain and exposure are replaced here,
        // so the cube-wide drift has no effect in mixed light.
        const float t = unit(rng);
        for (int k = 0; k < 3; ++k) light.gain[k] = t * warm.gain[k] + (1 - t) * cool.gain[k];
        light.exposure = 0.4f + 0.6f * unit(rng);
        light.glare_chance = 0.1f;
        light.glare_strength = 0.2f;
    }
    // The camera's exposure and white balance drift while the cube is turned.
    light.exposure *= std::exp(0.20f * drift(rng));
    // The exponential keeps the factor positive; one standard deviation is about 6 percent up or
    // down.
    for (float& g : light.gain) g *= std::exp(0.06f * drift(rng));
    return light;
}

}  // namespace

const char* lighting_name(Lighting lighting) {
    switch (lighting) {
        case Lighting::Warm:
            return "warm";
        case Lighting::Cool:
            return "cool";
        case Lighting::Dim:
            return "dim";
        case Lighting::Glare:
            return "glare";
        case Lighting::Mixed:
            return "mixed";
    }
    return "?";
}

std::string random_cube(int size, std::mt19937& rng) {
    cube::RubiksCube model(cube::solved_state(size), "URFDLB");
    std::vector<std::string> moves;
    // Lists each face at each depth below the order with three turns, such as R, R' and 2R2: 18
    // moves for order 2 and 36 for order 3. An order of at least 2 is needed for the list to hold
    // a move to pick.
    for (const char* f = kLetters; *f; ++f)
        for (int depth = 1; depth < size; ++depth)
            for (const char* turn : {"", "'", "2"})
                moves.push_back((depth > 1 ? std::to_string(depth) : std::string()) + *f + turn);
    std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
    for (int i = 0; i < 30 + 10 * size; ++i) model.rotate(moves[pick(rng)]);
    std::uniform_int_distribution<int> quarter(0, 3);
    // The count of quarter turns is drawn once per axis, in the loop's initialiser, not on each
    // pass.
    for (const char* axis : {"x", "y", "z"})
        for (int q = quarter(rng); q > 0; --q) model.rotate(axis);
    return model.get_facelet_string(true);
}

std::vector<Rgb> lit_colours(const std::string& letters, int size, Lighting lighting,
                             std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::normal_distribution<float> normal(0.f, 1.f);
    Light cube_light = nominal(lighting);
    cube_light.exposure *= std::exp(0.15f * normal(rng));
    for (float& g : cube_light.gain) g *= std::exp(0.06f * normal(rng));

    const int per_face = size * size;
    std::vector<Rgb> out;
    out.reserve(letters.size());
    Light light;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Index 0 also meets this condition, so the default light above is replaced before its
        // first use. For order 3 a new light is drawn at stickers 0, 9, 18 and so on.
        if (i % per_face == 0) light = face_light(lighting, cube_light, rng);
        const Rgb base = base_colour(letters[i]);
        // Uneven light across the face and the sticker's own sheen.
        const float falloff = std::exp(0.15f * normal(rng));
        // The strength is drawn only when glare hits, so the number of draws per sticker varies.
        const float glare = unit(rng) < light.glare_chance ? light.glare_strength * unit(rng) : 0;
        // A square found a little too large takes in some of the black plastic around it.
        const float sticker_share = unit(rng) < kBorderChance ? 1 - 0.3f * unit(rng) : 1;
        Rgb seen{};
        for (int k = 0; k < 3; ++k) {
            float lin = to_linear(base[k]) * light.gain[k] * light.exposure * falloff;
            // The sticker's share lies between 0.7 and 1; the plastic in the rest of the square is
            // taken to reflect nothing.
            lin *= (1 + light.noise * normal(rng)) * sticker_share;
            // Glare is added after the channel gains and equally to all three channels, so it
            // washes the colour out towards white.
            lin += glare * light.exposure;
            // This last noise is in sRGB steps, not relative to the light, and can pass either end
            // of the range, hence the second clamp.
            seen[k] = std::clamp(to_srgb(lin) + 1.5f * normal(rng), 0.f, 255.f);
        }
        out.push_back(seen);
    }
    return out;
}

std::array<cube::Cubface, 6> classified_faces(const std::vector<Rgb>& colours, int size) {
    const int per_face = size * size;
    std::array<cube::Cubface, 6> faces;
    // Colours beyond six faces are ignored; a shorter list leaves the later faces with fewer
    // stickers or none.
    for (size_t i = 0; i < colours.size() && i < 6u * per_face; ++i) {
        const Rgb& c = colours[i];
        const Lab lab = ColorDifferences::rgb2lab(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f);
        cube::Cublet sticker(0, 0, 20, 20, ColorDetection::nearest_letter(lab), 0, 0, true);
        sticker.r = c[0];
        sticker.g = c[1];
        sticker.b = c[2];
        // The correction is handed nothing but the sticker, so letter and measured colour are
        // filled in first.
        correct_sticker(sticker);
        faces[i / per_face].cubies.push_back(sticker);
    }
    return faces;
}

}  // namespace vision::resolve::synth
