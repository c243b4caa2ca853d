#pragma once
// Synthetic sticker colours of whole cubes under varied light, for tests and benchmarks: the
// six sticker colours (plausible sRGB values) seen under warm or cool white balance, dim light,
// glare, or a different light on each face, with drift between faces and noise per sticker.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "cube/face_record.h"

namespace vision::resolve::synth {

enum class Lighting { Warm, Cool, Dim, Glare, Mixed };
constexpr std::array<Lighting, 5> kLightings = {Lighting::Warm, Lighting::Cool, Lighting::Dim,
                                                Lighting::Glare, Lighting::Mixed};
const char* lighting_name(Lighting lighting);

using Rgb = std::array<float, 3>;  // 0..255

// A random cube of order `size` as the solve input (faces U, R, F, D, L, B), scrambled by
// random turns and held in a random orientation.
std::string random_cube(int size, std::mt19937& rng);

// The measured mean colour of every sticker of the cube `letters` (a solve input of order
// `size`) under `lighting`.
std::vector<Rgb> lit_colours(const std::string& letters, int size, Lighting lighting,
                             std::mt19937& rng);

// Six faces in solve input order whose stickers carry these colours (valid true), each
// lettered by the per-sticker classification: the nearest reference sample, then the hue
// correction.
std::array<cube::Cubface, 6> classified_faces(const std::vector<Rgb>& colours, int size);

}  // namespace vision::resolve::synth
